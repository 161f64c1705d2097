#pragma once
// Internal to the HTTP loader: one transfer under way, shared between its
// loader and the engine in Http.cpp.
#include <curl/curl.h>

#include <memory>
#include <string>

#include "platform/net/HttpLoader.h"

namespace zt {

struct HttpLoader::Transfer {
    CURL* easy = nullptr;
    HttpLoader* owner = nullptr;  // cleared when the loader lets go
    std::string url;              // full address (never traced as is)
    std::string postBody;         // kept alive while curl reads it
    std::string reply;
    bool tooBig = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace httpengine {
// Hands a prepared easy handle to the multi handle. False when curl refused it.
bool add(const std::shared_ptr<HttpLoader::Transfer>& t);
// Takes a transfer back out of the engine and frees its easy handle.
void remove(HttpLoader::Transfer& t);
}  // namespace httpengine

}  // namespace zt
