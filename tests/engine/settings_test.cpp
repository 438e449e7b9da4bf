/*
 * Checks how engine::Settings lays a user's file over the defaults, reads values by dotted path
 * and finds where the user's file lives. The files are written to a ScratchFolder and loaded from
 * there, while environment variables are changed through ScopedEnv, so nothing leaks into the next
 * test. The last test takes the settings from the services of a TestWorld.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/settings.h"
#include "tests/engine/scratch_folder.h"
#include "tests/support/test_world.h"

using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string right away, since the text getenv points to may not survive a
        // change of the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again, because being unset and being empty
        // are different states.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Kept as a bare pointer, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsTest, UserFileOverridesMemberByMember) {
    ScratchFolder dir;
    ScratchFolder::write(dir / "defaults.json", R"({
        "server": {"base_url": "https://a.example", "timeout": 10},
        "time": {"server": "pool.example", "port": 123},
        "ads": {"enabled": true}
    })");
    ScratchFolder::write(dir / "user.json", R"({
        "server": {"base_url": "https://b.example"},
        "time": null,
        "extra": {"flag": false}
    })");
    const auto s = engine::Settings::load(dir / "defaults.json", dir / "user.json");
    EXPECT_EQ(s.text("server.base_url"), "https://b.example");
    // The user's "server" object names only base_url, so the timeout of 10 stays: objects are
    // merged, not replaced.
    EXPECT_EQ(s.integer("server.timeout"), 10);
    EXPECT_FALSE(s.has("time.server"));  // null in a merge patch removes the member
    EXPECT_TRUE(s.flag("ads.enabled"));
    // The fallback is true here, so a false answer can only come from the file.
    EXPECT_FALSE(s.flag("extra.flag", true));

    // A missing user file leaves the defaults as they are.
    const auto plain = engine::Settings::load(dir / "defaults.json", dir / "absent.json");
    EXPECT_EQ(plain.text("time.server"), "pool.example");
    EXPECT_EQ(plain.integer("time.port"), 123);
}

TEST(SettingsTest, MalformedFileNamesTheFileAndThePosition) {
    ScratchFolder dir;
    ScratchFolder::write(dir / "defaults.json", R"({"a": 1})");
    ScratchFolder::write(dir / "user.json", "{\n  \"a\": 2,\n  \"b\": [1, 2\n}\n");
    try {
        engine::Settings::load(dir / "defaults.json", dir / "user.json");
        FAIL() << "no SettingsError";
    } catch (const engine::SettingsError& e) {
        EXPECT_THAT(e.what(), AllOf(HasSubstr((dir / "user.json").string()),
                                    HasSubstr("at byte 26"), HasSubstr("line 4")));
    }
    // Valid JSON that is not an object would replace every default: refused as well.
    ScratchFolder::write(dir / "user.json", "[1, 2]");
    EXPECT_THROW(engine::Settings::load(dir / "defaults.json", dir / "user.json"),
                 engine::SettingsError);
    // Unlike the user's file, the defaults must exist.
    EXPECT_THROW(engine::Settings::load(dir / "missing.json", {}), engine::SettingsError);
}

TEST(SettingsTest, ValuesOfAnotherTypeGiveTheFallback) {
    engine::Settings s(nlohmann::json::parse(
        R"({"n": 3, "f": 2.5, "t": "x", "b": true, "o": {"deep": {"v": 9}}})"));
    EXPECT_EQ(s.integer("o.deep.v"), 9);
    // 2.5 is not cut down to 2; a fraction counts as another type. The other way round works: the
    // whole number 3 can be read as a floating-point number.
    EXPECT_EQ(s.integer("f", -1), -1);
    EXPECT_DOUBLE_EQ(s.number("n"), 3.0);
    EXPECT_DOUBLE_EQ(s.number("f"), 2.5);
    EXPECT_EQ(s.text("n", "fallback"), "fallback");
    EXPECT_FALSE(s.flag("t"));
    // A path that tries to go on through a text or a number finds nothing and gives the fallback.
    EXPECT_EQ(s.integer("t.inside", 4), 4);
    EXPECT_EQ(s.integer("o.deep.v.x", 5), 5);
    EXPECT_FALSE(s.has("o.missing"));

    s.set("o.deep.w", "new");
    s.set("t.now.an.object", 1);  // a text on the way becomes an object
    EXPECT_EQ(s.text("o.deep.w"), "new");
    // Setting a new member beside it has left the old one alone.
    EXPECT_EQ(s.integer("o.deep.v"), 9);
    EXPECT_EQ(s.integer("t.now.an.object"), 1);
}

TEST(SettingsTest, UserFileFollowsXdgConfigHome) {
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/cfg");
        EXPECT_EQ(engine::Settings::userFile(), "/tmp/cfg/drovalen/settings.json");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(engine::Settings::userFile(), "/home/player/.config/drovalen/settings.json");
    }
    {
        // The XDG base directory rules call for absolute paths, so a relative one is ignored and
        // the folder under HOME is used, as if the variable were not set.
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/path");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(engine::Settings::userFile(), "/home/player/.config/drovalen/settings.json");
    }
}

TEST(SettingsTest, FixtureServesTheShippedSettings) {
    TestWorld w;
    auto& settings = w.world.services().get<engine::Settings>();
    EXPECT_TRUE(settings.has("store"));
}

}  // namespace
