#pragma once
// Two workstations printing returns at once, each a tavro-host process on the test's database.

#include "support/testdb.h"

#include <QString>

namespace returns_test {

// The first workstation prints the return `primeira` and is held once it writes that return's
// number, inside its numbering; then the second prints `segunda`; the first is let go once the
// second waits for a lock (or has ended). Dialogs are answered with `respostas` (answers-file lines).
// Fails the test unless the second waited and both ended well.
void DuasEstacoes(const tavro::test::FreshDatabase& fresh, const char* exportacao, double primeira, double segunda,
                  const QByteArray& respostas);

}  // namespace returns_test
