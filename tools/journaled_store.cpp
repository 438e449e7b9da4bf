/*
 * Passes reads straight to the inner store and brackets each change with a begin and an end line
 * in the journal. Values appear there as hashes only. An exception from the inner store leaves the
 * begin line without its end.
 */
#include "tools/journaled_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>

JournaledStore::JournaledStore(std::shared_ptr<engine::KeyValueStore> inner,
                               const std::filesystem::path& file)
    : inner_(std::move(inner)) {
    // O_APPEND keeps the lines of earlier runs and puts each write at the end of the file.
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) throw std::runtime_error("cannot open the store journal " + file.string());
}

JournaledStore::~JournaledStore() {
    if (fd_ >= 0) ::close(fd_);
}

std::string JournaledStore::Hash(const std::string& value) {
    std::uint64_t hash = 14695981039346656037ull;
    // Bytes are taken as unsigned: a negative char would be sign-extended and change the upper
    // bits of the hash too.
    for (unsigned char c : value) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

void JournaledStore::line(const char* phase, const char* op, const std::string& key,
                          const std::string& hash) {
    // Keys are the store's own (base64 or plain names): no blanks or line breaks in them.
    const std::string text = std::string(phase) + " " + op + " " + key + " " + hash + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        // write may take fewer bytes than asked, so the loop goes on from the first one not yet
        // written.
        const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
        if (n <= 0) throw std::runtime_error("the store journal cannot be written");
        written += static_cast<std::size_t>(n);
    }
}

std::optional<std::string> JournaledStore::get(const std::string& key) const {
    return inner_->get(key);
}

std::vector<std::string> JournaledStore::keys() const {
    return inner_->keys();
}

bool JournaledStore::has(const std::string& key) const {
    return inner_->has(key);
}

void JournaledStore::set(const std::string& key, const std::string& value) {
    const std::string hash = Hash(value);
    // If this line cannot be written, the exception leaves the inner store unchanged.
    line("begin", "set", key, hash);
    inner_->set(key, value);
    line("end", "set", key, hash);
}

void JournaledStore::remove(const std::string& key) {
    line("begin", "remove", key, "0");
    inner_->remove(key);
    line("end", "remove", key, "0");
}

void JournaledStore::removeAll() {
    // The dash holds the key's place, so the line still has four fields.
    line("begin", "removeAll", "-", "0");
    inner_->removeAll();
    line("end", "removeAll", "-", "0");
}
