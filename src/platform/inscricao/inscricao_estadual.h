#pragma once
// The state registration (inscrição estadual) check of the 27 units of the federation, by the
// check-digit rules each state publishes.

#include <QString>

// 0 when the registration is valid for the state (its abbreviation, "SP", "mg", ...), 1 when it is
// not. "ISENTO" is valid everywhere. The registration may carry the separators ".", "-", "/" and
// blanks; any other character, a wrong length or prefix, a wrong check digit or an unknown state
// makes it invalid.
int ConsisteInscricaoEstadual(const QString& inscricao, const QString& uf);
