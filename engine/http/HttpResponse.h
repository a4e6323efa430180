// The outcome of one HttpRequest: success flag, HTTP status code, error text and body bytes.
// Filled on the client's worker thread, then handed whole to the main thread; read-only after.
#pragma once

#include "engine/base/Ref.h"
#include "engine/http/HttpRequest.h"

#include <string>
#include <vector>

namespace eng {

class HttpResponse : public Ref {
public:
    explicit HttpResponse(RefPtr<HttpRequest> request) : request_(std::move(request)) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }

    // True when the transfer completed and the status is 2xx.
    bool isSucceed() const { return succeeded_; }
    // The HTTP status code; 0 when no answer was received.
    long getResponseCode() const { return responseCode_; }
    // Why the request failed (empty on success).
    const char* getErrorBuffer() const { return error_.c_str(); }
    const std::string& errorText() const { return error_; }
    std::vector<char>* getResponseData() { return &body_; }
    const std::vector<char>& body() const { return body_; }

    // Written by the client only.
    void setResult(bool succeeded, long code, std::string error) {
        succeeded_ = succeeded;
        responseCode_ = code;
        error_ = std::move(error);
    }
    std::vector<char>& mutableBody() { return body_; }

private:
    RefPtr<HttpRequest> request_;
    bool succeeded_ = false;
    long responseCode_ = 0;
    std::string error_;
    std::vector<char> body_;
};

}  // namespace eng
