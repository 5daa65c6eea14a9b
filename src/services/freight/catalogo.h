#pragma once
// The catalogue of the freight platform's contracts: the run time's descriptions (TypeInfo, ArrayInfo,
// EnumInfo) built once from the tables of contratos/, at stable addresses. A type is found by its XML
// name and platform namespace N; the arrays of plain values (ArrayOfint, ArrayOfstring, ArrayOfanyType)
// have the empty N, which stands for the serialization namespace. An array is derived from each array
// member: "ArrayOf" + the element's XML name, in the element's namespace.

#include "platform/soap/xs_types.h"
#include "services/freight/contratos/contratos.h"

#include <deque>
#include <map>
#include <span>

namespace tavro::services::freight {

class Catalogo {
public:
    struct Entrada {
        QString nome;  // XML name
        QString ns;    // N
        soap::XsType tipo;
    };

    // Raises ESoapError naming type and member when a type word names no type, or names types of
    // several namespaces and the row gives none; also on a type given twice.
    explicit Catalogo(std::span<const Grupo* const> grupos);
    Catalogo(const Catalogo&) = delete;
    Catalogo& operator=(const Catalogo&) = delete;

    // In table order: contracts and enumerations as the groups list them, arrays as first used.
    const std::vector<Entrada>& Contratos() const { return m_contratos; }
    const std::vector<Entrada>& Arrays() const { return m_arrays; }
    const std::vector<Entrada>& Enumeracoes() const { return m_enumeracoes; }

    // The type of an XML name in N; a null info when there is none.
    soap::XsType Procura(QStringView nome, QStringView ns) const;

private:
    soap::XsType resolve(const Contrato& c, const Membro& m) const;
    soap::XsType array(const soap::XsType& item, const QString& itemName, const QString& ns);

    std::deque<soap::TypeInfo> m_types;
    std::deque<soap::ArrayInfo> m_arrayInfos;
    std::deque<soap::EnumInfo> m_enumInfos;
    std::vector<Entrada> m_contratos, m_arrays, m_enumeracoes;
    std::map<std::pair<QString, QString>, soap::XsType> m_porNome;  // (XML name, N)
};

// The catalogue of the load service's contracts, built at the first call.
const Catalogo& CatalogoCargas();

// The type of a contract, array or enumeration; raises ESoapError when there is none.
soap::XsType TipoFrete(QStringView xmlName, QStringView N);

// A new, empty object of a contract; raises ESoapError when xmlName in N is no contract.
std::unique_ptr<soap::TRemotable> NovoContrato(QStringView xmlName, QStringView N);

}  // namespace tavro::services::freight
