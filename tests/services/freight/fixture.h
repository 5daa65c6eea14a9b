#pragma once
// The load service registered once under test namespaces, and expected XML written with short
// namespace marks: xmlns="@N" stands for the data-contract namespace of N, xmlns="#" for the
// serialization arrays, xmlns:xsi="~" for the schema-instance namespace. Contracts filled member by
// member and compared member by member, marks included.

#include "platform/soap/envelope.h"

#include <QString>
#include <set>

namespace fretetest {

// Sets the three namespace settings and registers ICargas with its contracts.
void RegistraCargas();

QString Expande(QString xml);

// A new object of t with every member set: texts, numbers, decimals, dates, enumerations (their
// second value), records to two levels below the level given and arrays of two items. The types
// filled (records, arrays, enumerations) are added to vistos when given.
std::unique_ptr<tavro::soap::TRemotable> Preenchido(const tavro::soap::ContratoInfo& t, int nivel = 0,
                                                    std::set<const tavro::soap::XsInfo*>* vistos = nullptr);
// A value of type t filled the same way (an array of two, a record, a plain value).
tavro::soap::SoapValue ValorPreenchido(const tavro::soap::XsType& t, int nivel,
                                       std::set<const tavro::soap::XsInfo*>* vistos = nullptr);

// The first difference between two objects, named "Type.member[i].member: ..."; empty when equal.
QString Diferenca(const tavro::soap::TRemotable& esperado, const tavro::soap::TRemotable& lido);
QString Diferenca(const tavro::soap::XsType& t, const tavro::soap::SoapValue& esperado, const tavro::soap::SoapValue& lido,
                  const QString& onde);

}  // namespace fretetest
