/*
 * Answers from the system's list of network interfaces, read anew at each call without sending
 * anything, unless a fixed answer was given at construction.
 */
#include "engine/platform/interface_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/settings.h"

namespace engine {

namespace {

constexpr const char* kSetting = "network.reachable";

}  // namespace

InterfaceReachability InterfaceReachability::FromSettings(const Settings& settings) {
    // A missing setting leaves forced_ empty, which is not the same as false: only an empty one
    // lets the interfaces decide.
    if (!settings.has(kSetting)) return InterfaceReachability();
    return InterfaceReachability(settings.flag(kSetting));
}

bool InterfaceReachability::reachable() const {
    if (forced_) return *forced_;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !found; entry = entry->ifa_next) {
        // getifaddrs may list an interface with no address; reading its family would dereference
        // null.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        found = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0 &&
                (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(interfaces);
    return found;
}

}  // namespace engine
