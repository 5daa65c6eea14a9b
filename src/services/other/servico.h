#pragma once
// What the other bindings share: a proxy that calls a registered interface's operations by name with
// their arguments checked against the declaration, the credentials it keeps out of every text and
// sends only over https (or to this machine), and the registration of a catalogue's types.

#include "platform/soap/rio.h"
#include "platform/soap/tabelas.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <type_traits>

namespace tavro::services {

// One argument of a call: a value (text, number, boolean, QDateTime for a date-time, decimal text,
// variant, list of variants) or an object lent for the call, which stays the caller's.
class Argumento {
public:
    template <class T>
    requires(std::is_constructible_v<QVariant, const T&> && !std::is_pointer_v<T>) Argumento(const T& v) : m_valor(v) {}
    Argumento(const char16_t* texto) : m_valor(QString::fromUtf16(texto)) {}
    Argumento(const soap::TRemotable& objeto) : m_objeto(&objeto), m_eObjeto(true) {}
    // An object or none (written as nil).
    Argumento(const soap::TRemotable* objeto) : m_objeto(objeto), m_eObjeto(true) {}

    const QVariant& Valor() const { return m_valor; }
    const soap::TRemotable* Objeto() const { return m_objeto; }
    bool EObjeto() const { return m_eObjeto; }

private:
    QVariant m_valor;
    const soap::TRemotable* m_objeto = nullptr;
    bool m_eObjeto = false;
};

class TServico {
public:
    // iface: the registered interface; credenciais: the names of its parameters that carry
    // credentials. With no HTTPRIO one of the proxy's own is made; a given one stays the caller's.
    // Raises ESoapError for an empty address, an interface not registered, or one registered without
    // namespace (configuracao names the setting that gives it).
    TServico(QString iface, QStringList credenciais, const QString& Addr, soap::THTTPRIO* HTTPRIO,
             const QString& configuracao = {});

    // Calls an operation with one argument per parameter that is sent (in and in-out), in declared
    // order. Raises ESoapError before sending for an operation the interface lacks, a wrong count of
    // arguments, a value of another kind than the parameter's, a record of another type, and
    // credentials to a plain http address other than this machine's; the run time's errors after.
    // The credentials given are the invoker's secrets of this call (THTTPRIO::CallSecrets), in place of
    // those of the call before.
    soap::CallResult Chama(const QString& operacao, const std::vector<Argumento>& args);

    const QString& Interface() const { return m_iface; }
    soap::THTTPRIO& RIO() { return *m_rio; }

private:
    QString m_iface;
    QStringList m_credenciais;
    std::unique_ptr<soap::THTTPRIO> m_proprio;
    soap::THTTPRIO* m_rio;
};

// Refuses (ESoapError, nothing sent) an address that is neither https nor plain http to this machine.
void ExigeHttps(const QUrl& url, const QString& iface);

// Registers every contract, declared or derived array and named text of a catalogue with the type
// registry under uri(N), a contract once (the rpc services have no element entries).
void RegistraTipos(const soap::Catalogo& catalogo, const std::function<QString(const QString&)>& uri);

// The declaration of an interface whose operations name no type of their own (texts, numbers).
soap::InterfaceInfo DeclaracaoSemTipos(const char16_t* nome, const QString& guid, std::span<const soap::Operacao> operacoes);

// Registers the interface with its namespace, encoding and action pattern, and document style when
// asked; nothing per operation.
void RegistraInterface(const soap::InterfaceInfo& decl, const QString& ns, const QString& encoding, const QString& acao,
                       bool documento);

// The installation setting as a URI without a trailing "/" ("" when unset).
QString EnderecoConfigurado(const char* envName, const QString& key);

}  // namespace tavro::services
