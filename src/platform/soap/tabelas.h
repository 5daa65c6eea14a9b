#pragma once
// Declaration tables of the SOAP bindings: per type one table of members in wire order with their
// rules, per enumeration its value names, per operation its parameters and result, all named by
// type words. The catalogue builds the run time's descriptions from them once, at stable addresses,
// each named after its row (Contrato: ContratoInfo, Membro: MembroInfo, Arranjo: ArranjoInfo,
// Enumeracao: EnumeracaoInfo, Fluxo: FluxoInfo, Texto: TextoInfo, Operacao: OperacaoInfo,
// Parametro: ParametroInfo, an operations table: InterfaceInfo); a binding keeps no code per type.
//
// A type is named by its XML name and its namespace key N (a binding maps N to its URI); a type word
// is string, int, long, short, unsignedByte, double, boolean, decimal, dateTime, variant, schema (the
// XML Schema's schema element, taken whole by reference), or the XML name of a contract, an
// enumeration, a declared array or a named text, with N beside it where the name is found under several N. Arrays
// of plain values derived from members have the empty N.

#include "platform/soap/registry.h"

#include <deque>
#include <map>
#include <span>

namespace tavro::soap {

enum Envio : unsigned char { Quando, Sempre };  // sent only once set / sent in every message
enum Nulo : unsigned char { SemNil, Nil };      // whether the element may carry xsi:nil

struct Membro {
    const char16_t* nome;          // member and wire name
    const char16_t* tipo;          // string, int, long, double, boolean, decimal, dateTime, variant,
                                   // or an enumeration's or a contract's XML name
    const char16_t* ns = nullptr;  // N of the type, where its XML name is found in several namespaces
    Envio envio = Quando;
    Nulo nulo = SemNil;
    const char16_t* item = nullptr;  // set for an array of tipo: the name of each item element
};

struct Contrato {
    const char16_t* nome;  // XML name
    const char16_t* ns;    // N
    std::span<const Membro> membros;
};

struct Enumeracao {
    const char16_t* nome;
    const char16_t* ns;
    std::span<const char16_t* const> valores;  // value names in declaration order; empty: an open list
};

// A byte-stream type: its bytes go as Base64 text (base64Binary), no bytes as a nil element.
struct Fluxo {
    const char16_t* nome;
    const char16_t* ns;
};

// An array declared by its own name (the arrays of the rpc bindings); the other arrays are derived
// from the array members and parameters: "ArrayOf" + the element's XML name, in its namespace.
struct Arranjo {
    const char16_t* nome;
    const char16_t* ns;
    const char16_t* tipo;  // the element's type word
    const char16_t* tipoNs = nullptr;
    const char16_t* item = nullptr;  // item element name of document style
};

// A string type registered under an XML name of its own.
struct Texto {
    const char16_t* nome;
    const char16_t* ns;
};

struct Grupo {
    const char16_t* nome;
    std::span<const Contrato> contratos;
    std::span<const Enumeracao> enumeracoes = {};
    std::span<const Arranjo> arranjos = {};
    std::span<const Fluxo> fluxos = {};
    std::span<const Texto> textos = {};
};

// An operation: its parameters in order, its result (none: no result).
struct Parametro {
    const char16_t* nome;
    const char16_t* tipo;
    const char16_t* ns = nullptr;
    ParamDir dir = ParamDir::In;
    const char16_t* item = nullptr;  // set for an array of tipo
    Nulo nulo = SemNil;              // whether the contract lets it be nil (a binding registers it so)
};

struct Operacao {
    const char16_t* nome;
    std::span<const Parametro> parametros;
    Parametro resultado = {nullptr, nullptr};
};

class Catalogo {
public:
    struct Entrada {
        QString nome;  // XML name
        QString ns;    // N
        XsType tipo;
    };

    // Raises ESoapError naming type and member when a type word names no type, or names types of
    // several namespaces and the row gives none; also on a type given twice. With a base, the tables
    // name the base's types as their own: a type word is resolved in both, an array the base has is
    // the base's, and a type the base has may not be declared again. The base outlives this one.
    explicit Catalogo(std::span<const Grupo* const> grupos, const Catalogo* base = nullptr);
    Catalogo(const Catalogo&) = delete;
    Catalogo& operator=(const Catalogo&) = delete;

    // In table order: contracts and enumerations as the groups list them, arrays as first used.
    const std::vector<Entrada>& Contratos() const { return m_contratos; }
    const std::vector<Entrada>& Arrays() const { return m_arrays; }
    const std::vector<Entrada>& Enumeracoes() const { return m_enumeracoes; }
    const std::vector<Entrada>& Textos() const { return m_textos; }

    // The type of an XML name in N, this catalogue's or its base's; a null info when there is none.
    XsType Procura(QStringView nome, QStringView ns) const;

    // The entry of a described type, this catalogue's or its base's; null when neither has it.
    const Entrada* EntradaDe(const XsInfo* info) const;

    // The byte-stream types, as the groups list them.
    const std::vector<Entrada>& Fluxos() const { return m_fluxos; }

    // The declaration of an interface from its operations' table, type words resolved like members'
    // (raises ESoapError naming operation and parameter).
    InterfaceInfo Interface(const QString& nome, const QString& guid, std::span<const Operacao> operacoes);

private:
    XsType resolve(const QString& dono, const QString& membro, const char16_t* tipo, const char16_t* ns) const;
    XsType tipo(const QString& dono, const QString& membro, const char16_t* palavra, const char16_t* ns, const char16_t* item);
    XsType array(const XsType& item, const QString& itemName, const QString& ns);
    void achados(const QString& palavra, QStringList& ns, XsType& tipo) const;

    std::deque<ContratoInfo> m_types;
    std::deque<ArranjoInfo> m_arrayInfos;
    std::deque<EnumeracaoInfo> m_enumInfos;
    std::deque<TextoInfo> m_textInfos;
    std::vector<Entrada> m_contratos, m_arrays, m_enumeracoes, m_textos;
    std::map<std::pair<QString, QString>, XsType> m_porNome;  // (XML name, N)
    const Catalogo* m_base;
    std::deque<FluxoInfo> m_streamInfos;
    std::vector<Entrada> m_fluxos;
};

}  // namespace tavro::soap
