/*
 * Turns a call by operation name into checked SOAP values and hands them to the HTTP invoker.
 * TServico::Chama looks the operation up in the registry, converts the arguments with valor, lends
 * the callers' records through Emprestimo, and enforces https when a credential is among them. The
 * remaining functions feed that same registry, so a binding registers its interface and types
 * first and makes proxies afterwards.
 */
#include "services/other/servico.h"

#include "platform/core/settings.h"
#include "platform/soap/soap_errors.h"

#include <QHostAddress>

namespace tavro::services {

using namespace soap;

namespace {

bool local(const QUrl& url)
{
    const QString host = url.host();
    return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

// Lends the callers' records to the values of a call, and takes them back whatever happens.
struct Emprestimo {
    // A reference, so the destructor reaches the very values of the call. Without the release,
    // each SoapValue would delete a record that belongs to the caller.
    std::vector<SoapValue>& valores;
    ~Emprestimo()
    {
        for (SoapValue& v : valores)
            (void)v.object.release();
    }
};

// The value of one parameter from its argument, or a clear refusal.
SoapValue valor(const QString& dono, const ParametroChamada& p, const Argumento& a)
{
    const XsType& t = p.decl.type;
    // Declared to return a SoapValue although it throws, so that each refusal can be written as a
    // return statement.
    auto recusa = [&](const QString& motivo) -> SoapValue {
        throw ESoapError(QStringLiteral("%1, parâmetro %2: %3").arg(dono, p.decl.name, motivo));
    };
    if (t.kind == XsKind::Complex) {
        if (!a.EObjeto())
            return recusa(QStringLiteral("espera um registro %1").arg(t.complex()->name));
        // Types are compared by address, not by name, so a record must come from the same contract
        // object as the declaration. A null record skips this test and goes out with no object.
        if (a.Objeto() && &a.Objeto()->Type() != t.complex())
            return recusa(QStringLiteral("espera um registro %1, não %2").arg(t.complex()->name, a.Objeto()->Type().name));
        SoapValue v;
        v.object.reset(const_cast<TRemotable*>(a.Objeto()));
        v.specified = true;
        return v;
    }
    if (a.EObjeto())
        return recusa(QStringLiteral("não recebe registro"));
    const QVariant& x = a.Valor();
    SoapValue v;
    v.specified = true;
    switch (t.kind) {
    case XsKind::DateTime:
        if (x.isNull())
            return v;
        // The exact type is required because QVariant would otherwise convert a text to a date
        // silently. A null value has already returned as specified but without a date object.
        if (x.metaType().id() != QMetaType::QDateTime || !x.toDateTime().isValid())
            return recusa(QStringLiteral("espera data e hora"));
        v.dateTime = std::make_unique<TXSDateTime>(x.toDateTime());
        return v;
    case XsKind::Decimal:
        if (x.isNull())
            return v;
        if (x.metaType().id() != QMetaType::QString || !TXSDecimal::IsDecimal(x.toString().trimmed()))
            return recusa(QStringLiteral("espera um decimal em texto"));
        v.decimal = std::make_unique<TXSDecimal>(x.toString());
        return v;
    case XsKind::Array:
    case XsKind::Xml: return recusa(QStringLiteral("tipo sem argumento nesta chamada"));
    default:
        if (!ValueFits(t.kind, x))
            return recusa(QStringLiteral("valor de outro tipo recusado"));
        v.scalar = x;
        return v;
    }
}

}  // namespace

void ExigeHttps(const QUrl& url, const QString& iface)
{
    const bool seguro = url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
    const bool http = url.scheme().compare(QStringLiteral("http"), Qt::CaseInsensitive) == 0;
    if (!seguro && !(http && local(url)))
        throw ESoapError(QStringLiteral("O serviço %1 exige https para enviar credenciais.").arg(iface));
}

TServico::TServico(QString iface, QStringList credenciais, const QString& Addr, THTTPRIO* HTTPRIO, const QString& configuracao)
    : m_iface(std::move(iface)), m_credenciais(std::move(credenciais)), m_rio(HTTPRIO)
{
    if (!InvRegistry().HasInterface(m_iface))
        throw ESoapError(QStringLiteral("Interface %1 não registrada.").arg(m_iface));
    if (InvRegistry().GetNamespace(m_iface).isEmpty())
        throw ESoapError(QStringLiteral("Namespace do serviço %1 não configurado%2.")
                             .arg(m_iface, configuracao.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(configuracao)));
    if (Addr.trimmed().isEmpty())
        throw ESoapError(QStringLiteral("Endereço do serviço %1 não informado.").arg(m_iface));
    if (!m_rio) {
        m_proprio = std::make_unique<THTTPRIO>();
        m_rio = m_proprio.get();
    }
    m_rio->URL = Addr.trimmed();
}

CallResult TServico::Chama(const QString& operacao, const std::vector<Argumento>& args)
{
    const OperacaoChamada m = InvRegistry().Method(m_iface, operacao);
    const QString dono = QStringLiteral("%1.%2").arg(m_iface, m.name);
    std::vector<SoapValue> valores(m.params.size());
    // Declared after valores, so it is destroyed first and gives the records back before the
    // vector goes, also when an exception leaves the method.
    Emprestimo emprestimo{valores};
    // Counts arguments apart from parameters, since an out parameter takes none: for in, out, in
    // with two arguments, the second lands at index 2.
    size_t dados = 0;
    bool credencial = false;
    QStringList segredos;
    for (size_t i = 0; i < m.params.size(); ++i) {
        const ParametroChamada& p = m.params[i];
        if (p.decl.dir == ParamDir::Out)
            continue;
        if (dados >= args.size())
            break;
        valores[i] = valor(dono, p, args[dados++]);
        if (m_credenciais.contains(p.decl.name)) {
            // Set even when the credential is empty, so https is still required; just the
            // non-empty text joins the secrets.
            credencial = true;
            const QString texto = valores[i].scalar.toString();
            if (!texto.isEmpty())
                segredos << texto;
        }
    }
    qsizetype enviados = 0;
    for (const ParametroChamada& p : m.params)
        enviados += p.decl.dir != ParamDir::Out;
    // Both surplus and shortage end here: the loop above stops early when arguments run out and
    // leaves the count to this test.
    if (qsizetype(args.size()) != enviados)
        throw ESoapError(QStringLiteral("%1 recebe %2 argumentos; %3 dados").arg(dono).arg(enviados).arg(args.size()));
    // Assigned even when empty, so the secrets of the previous call do not linger.
    m_rio->CallSecrets = segredos;
    if (credencial) {
        ExigeHttps(m_rio->Endpoint(m.wireName), m_iface);
    }
    return m_rio->Invoke(m_iface, m.name, valores);
}

void RegistraTipos(const Catalogo& catalogo, const std::function<QString(const QString&)>& uri)
{
    TRemotableTypeRegistry& registry = RemClassRegistry();
    for (const Catalogo::Entrada& e : catalogo.Contratos())
        registry.RegisterXSClass(*e.tipo.complex(), uri(e.ns), e.nome);
    for (const Catalogo::Entrada& e : catalogo.Arrays())
        registry.RegisterXSInfo(*e.tipo.info, uri(e.ns), e.nome);
    for (const Catalogo::Entrada& e : catalogo.Textos())
        registry.RegisterXSInfo(*e.tipo.info, uri(e.ns), e.nome);
}

InterfaceInfo DeclaracaoSemTipos(const char16_t* nome, const QString& guid, std::span<const Operacao> operacoes)
{
    Catalogo semTipos({});
    return semTipos.Interface(QString::fromUtf16(nome), guid, operacoes);
}

void RegistraInterface(const InterfaceInfo& decl, const QString& ns, const QString& encoding, const QString& acao, bool documento)
{
    InvRegistry().RegisterInterface(decl, ns, encoding);
    InvRegistry().RegisterDefaultSOAPAction(decl.name, acao);
    if (documento)
        InvRegistry().RegisterInvokeOptions(decl.name, ioDocument);
}

QString EnderecoConfigurado(const char* envName, const QString& key)
{
    QString uri = installationSetting(envName, key).trimmed();
    // Callers append paths that begin with "/", so "host//" becomes "host" first.
    while (uri.endsWith(u'/'))
        uri.chop(1);
    return uri;
}

}  // namespace tavro::services
