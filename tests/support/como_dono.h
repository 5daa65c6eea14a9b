#pragma once
// What a clerk's session may not do (functions, triggers, grants), run by a fixture as the
// database's owner.

#include "platform/db/database.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <exception>

namespace tavro::test {

// Runs sql as fresh's owner; the layer's transaction on database, when one is open, is committed
// first (its locks would hold the owner's statement). A failure fails the test.
inline void ComoDono(const FreshDatabase& fresh, const QString& sql, TDatabase* database = nullptr)
{
    if (database && database->InTransaction())
        database->Commit();
    try {
        fresh.runAsOwner(sql);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

}  // namespace tavro::test
