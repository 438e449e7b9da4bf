#pragma once

#include <memory>
#include <string>

#include "engine/udp_exchange.h"

namespace engine {

// Datagram exchanges on POSIX sockets (IPv4 or IPv6, whichever the host resolves to first).
class PosixUdpExchange : public UdpExchange {
  public:
    std::shared_ptr<UdpRequest> prepare(const std::string& host, int port) override;
};

}  // namespace engine
