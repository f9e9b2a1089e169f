#pragma once

class SqliteDatabase;

// A write transaction: begun at once (BEGIN IMMEDIATE), rolled back when it goes uncommitted,
// so a failing step leaves the file as it was.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase &db);
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;
    ~SqliteTransaction();

    void commit();

private:
    SqliteDatabase &db_;
    bool open_ = true;
};
