#pragma once
// The content paths: categories, every question, and the questions newer than
// the one the client names, answered from the content database as JSON lists
// of row objects. Texts go out as the database stores them (percent-encoded).
#include <filesystem>

#include "RouteTable.h"
#include "SqliteDb.h"

namespace zt::dev {

class ContentService : public DevService {
public:
    explicit ContentService(std::filesystem::path contentDb) : _contentDb(std::move(contentDb)) {}
    void addRoutes(RouteTable& routes) override;

    // The rows of one query as a JSON list of objects (numbers as numbers,
    // texts as texts); nothing when the database cannot be read.
    std::optional<std::string> rowsAsJson(const std::string& sql, const std::vector<SqlValue>& params = {}) const;

private:
    Reply answer(const std::string& sql, const std::vector<SqlValue>& params = {}) const;
    std::filesystem::path _contentDb;
};

}  // namespace zt::dev
