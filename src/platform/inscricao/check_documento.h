#pragma once
// The CPF and CNPJ check components of the entity screens: the published modulo-11 check-digit
// rules of the two federal registrations.

#include <QString>

// CPF: eleven digits, the separators "." "-" and blanks ignored; true when both check digits hold.
// A run of one repeated digit passes (the screens refuse those themselves).
class TCheckCPF {
public:
    bool Check(const QString& documento) const;
};

// CNPJ: fourteen characters, the separators "." "/" "-" and blanks ignored; the twelve first may be
// digits or capital letters (the alphanumeric CNPJ), the two check digits are digits.
class TCheckCGC {
public:
    bool Check(const QString& documento) const;
};
