// A web service that takes connections and never answers: while it exists the web-service base
// points at it, so the game's web requests stay in flight for the whole test instead of failing
// (or reaching out of the machine). Tests that want answers use LoopbackWebService instead; a
// base set before this object is made (such a service) is left alone.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "promo/WebService.h"
#include "shell/BuildConfig.h"

class SilentWebService {
public:
    SilentWebService() {
        if (WebService::webServiceBase() != BuildConfig::kWebServiceBase) return;
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::listen(fd_, 64) == 0 && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            WebService::setWebServiceBase(base_ = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)));
    }
    ~SilentWebService() {
        if (!base_.empty() && WebService::webServiceBase() == base_)
            WebService::setWebServiceBase(BuildConfig::kWebServiceBase);
        if (fd_ >= 0) ::close(fd_);
    }
    SilentWebService(const SilentWebService&) = delete;
    SilentWebService& operator=(const SilentWebService&) = delete;

private:
    int fd_ = -1;
    std::string base_;
};
