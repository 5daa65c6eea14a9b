#pragma once
// The catalogue of the freight platform's contracts (platform/soap/tabelas.h) built once from the
// tables of contratos/, with the declaration of the load service ICargas from its operations' table
// (the arrays that only its parameters use come with it). A type is found by its XML name and
// platform namespace N; the arrays of plain values (ArrayOfint, ArrayOfstring, ArrayOfanyType) have
// the empty N, which stands for the serialization namespace.

#include "services/freight/contratos/contratos.h"
#include "services/freight/operacoes_cargas.h"

namespace tavro::services::freight {

using soap::Catalogo;

// The catalogue of the load service's contracts, built at the first call.
const Catalogo& CatalogoCargas();

// The operations of ICargas as data (operacoes_cargas.h), in interface order.
std::span<const soap::Operacao> OperacoesCargas();

// The declaration of ICargas, resolved against the catalogue.
const soap::InterfaceInfo& InterfaceCargas();

// The N of a type of the catalogue; raises ESoapError for a type it does not hold.
QString EspacoDe(const soap::XsInfo* info);

// The type of a contract, array or enumeration; raises ESoapError when there is none.
soap::XsType TipoFrete(QStringView xmlName, QStringView N);

// A new, empty object of a contract; raises ESoapError when xmlName in N is no contract.
std::unique_ptr<soap::TRemotable> NovoContrato(QStringView xmlName, QStringView N);

}  // namespace tavro::services::freight
