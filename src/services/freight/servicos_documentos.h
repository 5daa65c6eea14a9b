#pragma once
// What the freight platform's document services (INFe, ICTe, IMDFe) share: their catalogue (their own
// contracts on the load service's, contratos/documentos.h), the registration of a service from its
// operation table, and the client that its proxy calls through.
//
// A service is data: its interface name and its operations in slot order, each a row of its table
// (TAVRO_OPERACOES_INFE of ws_nfe.h, ICTE, IMDFE). From the table come the interface declaration, every
// registration and the proxy's named methods (TAVRO_DOC_* below); the types registered are those the
// operations reach.

#include "platform/soap/rio.h"
#include "platform/soap/tabelas.h"

#include <memory>
#include <span>

namespace tavro::services::freight {

using soap::Catalogo;

// The document services' contracts, on the load service's catalogue: a type word of their tables
// names a load-service contract as its own, which stays the very same type.
const Catalogo& CatalogoDocumentos();

// Their types are found by TipoFrete and made by NovoContrato (catalogo.h) like the load service's.

// The namespace URI of a platform namespace N of these services (the stream-message namespace for
// its own N, the serialization arrays for the empty one, else the data-contract namespace).
QString UriDocumentos(const QString& N);

// A value-type parameter that the service registers nillable.
struct ValorNulo {
    const char16_t* operacao;
    const char16_t* parametro;
};

struct ServicoDocumentos {
    const char16_t* interface;                  // "INFe": also the stem of the SOAP action
    std::span<const soap::Operacao> operacoes;  // in slot order
    std::span<const ValorNulo> valoresNulos = {};
};

// What a service registers, computed from its table.
struct FechoDocumentos {
    soap::InterfaceInfo interface;
    struct Parametro {
        QString operacao, nome, info;  // info: "[Namespace=\"..\", ArrayItemName=\"..\"]" or empty
        int flags;
    };
    std::vector<Parametro> parametros;  // registered parameters and results, in registration order
    // The types its operations reach, in registration order.
    std::vector<const Catalogo::Entrada*> contratos, arrays, enumeracoes, fluxos;
    struct Item {
        const soap::ContratoInfo* tipo;
        QString membro, item;
    };
    std::vector<Item> itens;  // item names of the contracts' array members
};

FechoDocumentos Fecho(const ServicoDocumentos& servico);

// Registers a service with the run time's registries: the interface with ServiceNamespace and
// "utf-8", its SOAP action ServiceNamespace + "<interface>/%operationName%", document style, each
// operation with its return name "<Op>Result" (flags 5), its registered parameters and its result;
// then its types, each contract with its array members' item names, its element entry after them.
// A type another binding registered is found already registered.
void RegistraDocumentos(const ServicoDocumentos& servico);

// The proxy's side of a call: one value per declared parameter, record and array values handed to
// the call. Refuses before sending a record of another type than the parameter's, an empty
// decimal or date-time that the service does not register nillable and a date-time with no valid
// date or time (a time with no zone that the local zone skipped is sent as written); the reply's
// wrapper is the caller's (null when the service answered nil).
class ClienteDocumentos {
public:
    virtual ~ClienteDocumentos();
    ClienteDocumentos(const ClienteDocumentos&) = delete;
    ClienteDocumentos& operator=(const ClienteDocumentos&) = delete;

    soap::THTTPRIO& RIO() const { return *m_rio; }

protected:
    // Refuses an empty address (with the message oQueFalta) and namespace settings left unset; a
    // given HTTPRIO stays the caller's, else one of its own is made for Addr.
    ClienteDocumentos(const char16_t* interface, const QString& oQueFalta, const QString& Addr, soap::THTTPRIO* HTTPRIO);

    std::unique_ptr<soap::TRemotable> Chama(const char16_t* operacao, std::vector<soap::SoapValue> args);

    template <class... A> static std::vector<soap::SoapValue> Valores(A&&... a)
    {
        std::vector<soap::SoapValue> v;
        v.reserve(sizeof...(A));
        (v.push_back(Valor(std::forward<A>(a))), ...);
        return v;
    }

private:
    static soap::SoapValue Valor(qint32 v);
    static soap::SoapValue Valor(const QString& v);
    static soap::SoapValue Valor(const QStringList& v);
    static soap::SoapValue Valor(const QByteArray& v);
    static soap::SoapValue Valor(std::unique_ptr<soap::TXSDecimal> v);
    static soap::SoapValue Valor(std::unique_ptr<soap::TXSDateTime> v);
    static soap::SoapValue Valor(std::unique_ptr<soap::TRemotable> v);
    static soap::SoapValue Valor(std::vector<std::unique_ptr<soap::TRemotable>> v);

    const char16_t* m_interface;
    std::unique_ptr<soap::THTTPRIO> m_owned;
    soap::THTTPRIO* m_rio;
};

}  // namespace tavro::services::freight

// ---- The operation tables. A service's table is a macro TABELA(X, C) with one row per operation,
//   X(C, Name, ResultWrapper, parameters...)
// with its parameters in order, each one of
//   Int(n) Str(n) Dec(n) Data(n) Bytes(n)    int, string, decimal, dateTime, StreamBody
//   Enum(n, Type, N)  Reg(n, Type, N)         an enumeration, a record (N nullptr where the name is one)
//   Regs(n, Type, N)  Strs(n)                 an array of records (items named after Type), of strings
// The macros below expand a table into the operations' declarations and the proxy's methods.

#define TAVRO_DOC_PARENS ()
#define TAVRO_DOC_EXPAND(...) TAVRO_DOC_EXPAND3(TAVRO_DOC_EXPAND3(TAVRO_DOC_EXPAND3(TAVRO_DOC_EXPAND3(__VA_ARGS__))))
#define TAVRO_DOC_EXPAND3(...) TAVRO_DOC_EXPAND2(TAVRO_DOC_EXPAND2(TAVRO_DOC_EXPAND2(TAVRO_DOC_EXPAND2(__VA_ARGS__))))
#define TAVRO_DOC_EXPAND2(...) TAVRO_DOC_EXPAND1(TAVRO_DOC_EXPAND1(TAVRO_DOC_EXPAND1(TAVRO_DOC_EXPAND1(__VA_ARGS__))))
#define TAVRO_DOC_EXPAND1(...) __VA_ARGS__
// f applied to each parameter, comma-separated.
#define TAVRO_DOC_LISTA(f, ...) __VA_OPT__(TAVRO_DOC_EXPAND(TAVRO_DOC_LISTA_(f, __VA_ARGS__)))
#define TAVRO_DOC_LISTA_(f, a, ...) f(a) __VA_OPT__(, TAVRO_DOC_LISTA_DE_NOVO TAVRO_DOC_PARENS(f, __VA_ARGS__))
#define TAVRO_DOC_LISTA_DE_NOVO() TAVRO_DOC_LISTA_

// A parameter's row of the operation table (soap::Parametro).
#define TAVRO_DOC_PARAM(p) TAVRO_DOC_PARAM_##p
#define TAVRO_DOC_PARAM_Int(n) \
    ::tavro::soap::Parametro \
    { \
        u"" #n, u"int" \
    }
#define TAVRO_DOC_PARAM_Str(n) \
    ::tavro::soap::Parametro \
    { \
        u"" #n, u"string" \
    }
#define TAVRO_DOC_PARAM_Dec(n) \
    ::tavro::soap::Parametro \
    { \
        u"" #n, u"decimal" \
    }
#define TAVRO_DOC_PARAM_Data(n) \
    ::tavro::soap::Parametro \
    { \
        u"" #n, u"dateTime" \
    }
#define TAVRO_DOC_PARAM_Bytes(n) \
    ::tavro::soap::Parametro \
    { \
        u"" #n, u"StreamBody" \
    }
#define TAVRO_DOC_PARAM_Enum(n, t, ns) \
    ::tavro::soap::Parametro \
    { \
        u"" #n, u"" #t, ns \
    }
#define TAVRO_DOC_PARAM_Reg(n, t, ns) \
    ::tavro::soap::Parametro \
    { \
        u"" #n, u"" #t, ns \
    }
#define TAVRO_DOC_PARAM_Regs(n, t, ns) \
    ::tavro::soap::Parametro \
    { \
        u"" #n, u"" #t, ns, ::tavro::soap::ParamDir::In, u"" #t \
    }
#define TAVRO_DOC_PARAM_Strs(n) \
    ::tavro::soap::Parametro \
    { \
        u"" #n, u"string", nullptr, ::tavro::soap::ParamDir::In, u"string" \
    }

// A parameter of the proxy's method.
#define TAVRO_DOC_DECL(p) TAVRO_DOC_DECL_##p
#define TAVRO_DOC_DECL_Int(n) qint32 n
#define TAVRO_DOC_DECL_Str(n) const QString& n
#define TAVRO_DOC_DECL_Dec(n) std::unique_ptr<::tavro::soap::TXSDecimal> n
#define TAVRO_DOC_DECL_Data(n) std::unique_ptr<::tavro::soap::TXSDateTime> n
#define TAVRO_DOC_DECL_Bytes(n) const QByteArray& n
#define TAVRO_DOC_DECL_Enum(n, t, ns) const QString& n
#define TAVRO_DOC_DECL_Reg(n, t, ns) std::unique_ptr<::tavro::soap::TRemotable> n
#define TAVRO_DOC_DECL_Regs(n, t, ns) std::vector<std::unique_ptr<::tavro::soap::TRemotable>> n
#define TAVRO_DOC_DECL_Strs(n) const QStringList& n

// The argument the method hands to the call.
#define TAVRO_DOC_ARG(p) TAVRO_DOC_ARG_##p
#define TAVRO_DOC_ARG_Int(n) n
#define TAVRO_DOC_ARG_Str(n) n
#define TAVRO_DOC_ARG_Dec(n) std::move(n)
#define TAVRO_DOC_ARG_Data(n) std::move(n)
#define TAVRO_DOC_ARG_Bytes(n) n
#define TAVRO_DOC_ARG_Enum(n, t, ns) n
#define TAVRO_DOC_ARG_Reg(n, t, ns) std::move(n)
#define TAVRO_DOC_ARG_Regs(n, t, ns) std::move(n)
#define TAVRO_DOC_ARG_Strs(n) n

// A row X(C, Op, Result, parameters...) expanded into the operation's parameters (k<Op>[]), its row of
// the service's soap::Operacao table, the proxy's method declaration and its definition in class C.
#define TAVRO_DOC_PARAMETROS(C, op, res, ...) \
    constexpr ::tavro::soap::Parametro k##op[] = {TAVRO_DOC_LISTA(TAVRO_DOC_PARAM, __VA_ARGS__)};
#define TAVRO_DOC_OPERACAO(C, op, res, ...) ::tavro::soap::Operacao{u"" #op, k##op, {nullptr, u"" #res}},
#define TAVRO_DOC_METODO(C, op, res, ...) \
    std::unique_ptr<::tavro::soap::TRemotable> op(TAVRO_DOC_LISTA(TAVRO_DOC_DECL, __VA_ARGS__));
#define TAVRO_DOC_DEFINICAO(C, op, res, ...) \
    std::unique_ptr<::tavro::soap::TRemotable> C::op(TAVRO_DOC_LISTA(TAVRO_DOC_DECL, __VA_ARGS__)) \
    { \
        return Chama(u"" #op, Valores(TAVRO_DOC_LISTA(TAVRO_DOC_ARG, __VA_ARGS__))); \
    }

// A binding's unit, from its table TABELA(X, C): the operations (kOperacoes), Servico<C>() with the
// nillable value parameters nulos, Register<C>() once by its counter, the proxy's constructor and
// methods, and Get<C>(); oQueFalta is the message for an empty address.
#define TAVRO_DOC_BINDING(C, TABELA, oQueFalta, nulos) \
    namespace { \
    TABELA(TAVRO_DOC_PARAMETROS, C) \
    constexpr ::tavro::soap::Operacao kOperacoes[] = {TABELA(TAVRO_DOC_OPERACAO, C)}; \
    } \
    const ServicoDocumentos& Servico##C() \
    { \
        static constexpr ServicoDocumentos s{u"" #C, kOperacoes, nulos}; \
        return s; \
    } \
    void Register##C() \
    { \
        static int initCount = 0; \
        if (initCount++ == 0) \
            RegistraDocumentos(Servico##C()); \
    } \
    C::C(const QString& Addr, ::tavro::soap::THTTPRIO* HTTPRIO) \
        : ClienteDocumentos(u"" #C, QStringLiteral(oQueFalta), Addr, HTTPRIO) \
    { \
    } \
    std::unique_ptr<C> Get##C(const QString& Addr, ::tavro::soap::THTTPRIO* HTTPRIO) \
    { \
        return std::make_unique<C>(Addr, HTTPRIO); \
    } \
    TABELA(TAVRO_DOC_DEFINICAO, C)
