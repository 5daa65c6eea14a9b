/*
 * Prepares the service tests: it puts test hosts and namespaces in the environment, then registers
 * the SOAP services. RegistraOutros has to run before a test uses a service that reads those
 * settings. The other helpers bound a client's waiting, wrap replies and decode recorded requests.
 */
#include "fixture.h"

#include "services/other/averbacao_seguro_atm.h"
#include "platform/core/settings.h"
#include "services/other/gera_etiqueta_producao.h"
#include "services/other/invoice_care_services.h"
#include "services/other/roterizacao_visilog_ws.h"
#include "services/other/ws_integracao_ravex.h"
#include "services/other/ws_integracao_safe_trace.h"
#include "services/other/ws_mde.h"

namespace outrostest {

using namespace tavro::services;

void RegistraOutros()
{
    // A static initialiser runs once, so later calls do nothing. The variables must be set before
    // the settings are forgotten, and both before the services register, or old values could be
    // used.
    static const bool feito = [] {
        qputenv("TAVRO_FREIGHT_SERVICE_NAMESPACE", kServico.toUtf8());
        qputenv("TAVRO_TRACKING_HOST", (kRavexHost + "/").toUtf8());
        qputenv("TAVRO_TRACEABILITY_NAMESPACE", kSafeTrace.toUtf8());
        tavro::forgetSettingsForTests();
        InicializaOutros();
        return true;
    }();
    (void)feito;
}

void InicializaOutros()
{
    InitializeWSIntegracaoRavex();
    InitializeWSIntegracaoSafeTrace();
    InitializeU_GeraEtiquetaProducao();
    InitializeInvoiceCareServices1();
    InitializeU_RoterizacaoVisilogWS();
    InitializeU_AverbacaoSeguroATM();
    InitializeWS_MDE();
}

void Prepara(tavro::soap::THTTPRIO& rio)
{
    rio.Options.connectTimeoutMs = 2000;
    rio.Options.receiveTimeoutMs = 2000;
    rio.Options.replyLimit = 256 * 1024;
}

QByteArray Envelope(const QByteArray& body)
{
    // The body goes in unescaped, so it must already be well-formed XML.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\"><soap:Body>" +
           body + "</soap:Body></soap:Envelope>";
}

QString Corpo(const tavro::test::RecordedRequest& r)
{
    // Only this exact opening selects Latin-1; any other spelling is read as UTF-8.
    return r.body.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"") ? QString::fromLatin1(r.body)
                                                                              : QString::fromUtf8(r.body);
}

}  // namespace outrostest
