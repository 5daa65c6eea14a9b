/*
 * Registers the load and document services for the tests and converts between full SOAP envelopes
 * and the short text that tests compare. One helper cuts a request down to its body with
 * namespaces shortened; the other wraps a result in a reply envelope.
 */
#include "documentos_fixture.h"

#include "fixture.h"
#include "services/freight/ws_cte.h"
#include "services/freight/ws_mdfe.h"
#include "services/freight/ws_nfe.h"

#include <QRegularExpression>

namespace fretetest {

using namespace tavro::services::freight;

namespace {

// The stream-message namespace beside fixture.h's: set before main, before any test reads the settings.
[[maybe_unused]] const bool kMensagens = qputenv("TAVRO_FREIGHT_MESSAGE_NAMESPACE", "urn:mensagem/Message");

}  // namespace

void RegistraDocumentos()
{
    RegistraCargas();
    RegisterINFe();
    RegisterICTe();
    RegisterIMDFe();
}

QString Corpo(const QByteArray& requisicao)
{
    // The dot does not match a line break, so the body must stand on one line; otherwise the
    // result is an empty string.
    static const QRegularExpression corpo(QStringLiteral("<SOAP-ENV:Body>(.*)</SOAP-ENV:Body>"));
    QString xml = corpo.match(QString::fromUtf8(requisicao)).captured(1);
    // The captured tail is kept: "urn:contratos/2004/07/VUR.WebService" becomes "@VUR.WebService".
    static const QRegularExpression dc(QStringLiteral("xmlns=\"urn:contratos/2004/07/([A-Za-z.]+)\""));
    xml.replace(dc, QStringLiteral("xmlns=\"@\\1\""));
    xml.replace(QStringLiteral("xmlns=\"urn:serializacao/2003/10/Serialization/Arrays\""), QStringLiteral("xmlns=\"#\""));
    xml.replace(QStringLiteral("xmlns=\"urn:mensagem/Message\""), QStringLiteral("xmlns=\"$\""));
    xml.replace(QStringLiteral("xmlns=\"urn:servico/\""), QStringLiteral("xmlns=\"!\""));
    return xml;
}

QByteArray Resposta(const QString& op, const QString& resultado)
{
    // Both values go in through one arg call, so a "%1" inside resultado stays as text. The result
    // is inserted as given and must already be escaped XML.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
               "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><%1Response "
               "xmlns=\"urn:servico/\"><%1Result xmlns:a=\"urn:contratos/2004/07/VUR.WebService\" "
               "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">%2</%1Result></%1Response>"
               "</s:Body></s:Envelope>")
        .arg(op, resultado)
        .toUtf8();
}

}  // namespace fretetest
