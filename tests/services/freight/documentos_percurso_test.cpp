// Every operation of INFe, ICTe and IMDFe against the local responder: filled arguments go out with the
// operation's action and read back from the request equal; the reply, the operation's wrapper filled
// the same way by the one-value writer, reads into an equal result. Every type the operations reach is
// filled once, every member of it set; the arrays hold two items.

#include "documentos_fixture.h"
#include "fixture.h"

#include "platform/soap/soap_errors.h"
#include "services/freight/catalogo.h"
#include "services/freight/espacos.h"
#include "services/freight/ws_cte.h"
#include "services/freight/ws_mdfe.h"
#include "services/freight/ws_nfe.h"
#include "support/http_responder.h"

#include <QTimeZone>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <set>

using namespace tavro::soap;
using namespace tavro::services::freight;
using namespace tavro::test;

namespace {

// Values of every kind; a record type met for the first time has every member set, a record type met
// again its value members only.
struct Preenchedor {
    std::set<const ContratoInfo*> preenchidos;

    SoapValue valor(const XsType& t, int n)
    {
        SoapValue v;
        v.specified = true;
        switch (t.kind) {
        case XsKind::String: v.scalar = QStringLiteral("t%1 ç<&>").arg(n); break;
        case XsKind::Int:
        case XsKind::Short:
        case XsKind::UnsignedByte: v.scalar = n; break;
        case XsKind::Long: v.scalar = (qint64(1) << 40) + n; break;
        case XsKind::Double: v.scalar = n + 0.25; break;
        case XsKind::Boolean: v.scalar = n % 2 == 0; break;
        case XsKind::Decimal: v.decimal = std::make_unique<TXSDecimal>(QStringLiteral("%1.05").arg(n)); break;
        case XsKind::DateTime:
            v.dateTime = std::make_unique<TXSDateTime>(
                QDateTime(QDate(2026, 1, 1 + n % 28), QTime(12, n % 60, 0, 125), QTimeZone(-3 * 3600)));
            break;
        case XsKind::Variant: v.scalar = QStringLiteral("v%1").arg(n); break;
        case XsKind::Enum: {
            const QStringList& vs = t.enumeration()->values;
            v.scalar = vs.isEmpty() ? QStringLiteral("Aberto") : vs.at(n % vs.size());
            break;
        }
        case XsKind::Stream: v.scalar = QByteArray("bytes\0\xff", 7) + QByteArray::number(n); break;
        case XsKind::Complex: {
            v.object = t.complex()->New();
            const bool primeira = preenchidos.insert(t.complex()).second;
            const auto& ms = t.complex()->members;
            for (size_t i = 0; i < ms.size(); ++i) {
                const XsKind k = ms[i].type.kind;
                if (primeira || (k != XsKind::Complex && k != XsKind::Array))
                    v.object->Slot(int(i)) = valor(ms[i].type, n + int(i));
            }
            break;
        }
        case XsKind::Array:
            v.items.push_back(valor(t.array()->item, n));
            v.items.push_back(valor(t.array()->item, n + 1));
            break;
        case XsKind::Xml:  // an element of another vocabulary: nothing of its own to fill
            break;
        }
        return v;
    }
};

// The parameter elements of a request's operation element, each as a document of its own.
std::vector<QByteArray> parametros(const QByteArray& corpo, const QString& operacao)
{
    const QString texto = QString::fromUtf8(corpo);
    QXmlStreamReader r(corpo);
    std::vector<QByteArray> out;
    int profundidade = 0, dentro = -1;
    qint64 inicio = 0;
    while (!r.atEnd()) {
        const qint64 antes = r.characterOffset();
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++profundidade;
            if (dentro < 0 && r.name() == operacao)
                dentro = profundidade;
            else if (dentro > 0 && profundidade == dentro + 1)
                inicio = antes;
        } else if (token == QXmlStreamReader::EndElement) {
            if (dentro > 0 && profundidade == dentro + 1) {
                QString elemento = texto.mid(inicio, r.characterOffset() - inicio);
                const qsizetype fimNome = elemento.indexOf(QRegularExpression(QStringLiteral("[ />]")));
                elemento.insert(fimNome, QStringLiteral(" xmlns:xsi=\"%1\"").arg(kXsiNs));
                out.push_back(elemento.toUtf8());
            }
            --profundidade;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

QString escrito(const QString& nome, const XsType& t, const SoapValue& v, const QString& item)
{
    return QString::fromUtf8(WriteValue(nome, QStringLiteral("urn:servico/"), t, v, item));
}

TEST(DocumentosPercurso, EveryOperationOutAndBack)
{
    fretetest::RegistraDocumentos();
    HttpResponder responder;
    ASSERT_TRUE(responder.Listen());
    Preenchedor p;
    int operacoes = 0;
    for (const ServicoDocumentos* s : {&ServicoINFe(), &ServicoICTe(), &ServicoIMDFe()}) {
        const QString iface = QString::fromUtf16(s->interface);
        THTTPRIO rio;
        rio.URL = responder.BaseUrl() + "/" + iface;
        for (const Operacao& o : s->operacoes) {
            const QString op = QString::fromUtf16(o.nome);
            SCOPED_TRACE((iface + u'.' + op).toStdString());
            const OperacaoChamada m = InvRegistry().Method(iface, op);
            std::vector<SoapValue> args;
            std::vector<QString> enviados;
            for (size_t i = 0; i < m.params.size(); ++i) {
                args.push_back(p.valor(m.params[i].decl.type, int(i) + 1));
                enviados.push_back(escrito(m.params[i].externalName, m.params[i].decl.type, args.back(), m.params[i].itemName));
            }
            const SoapValue resposta = p.valor(m.result->decl.type, 3);
            const QString resultado = QString::fromUtf8(
                WriteValue(m.returnName, Espacos().Uri(QStringLiteral("VUR.WebService")), m.result->decl.type, resposta));
            responder.requests.clear();
            responder.Enqueue(
                ScriptedReply::Xml(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
                                                  "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><%1Response "
                                                  "xmlns=\"urn:servico/\">%2</%1Response></s:Body></s:Envelope>")
                                       .arg(op, resultado)
                                       .toUtf8()));
            CallResult r = rio.Invoke(iface, op, std::move(args));
            ++operacoes;

            ASSERT_EQ(responder.requests.size(), 1);
            const RecordedRequest& req = responder.requests.front();
            EXPECT_EQ(req.headers.value("soapaction"), ("\"urn:servico/" + iface + u'/' + op + u'"').toUtf8());
            EXPECT_EQ(req.headers.value("content-type"), "text/xml; charset=utf-8");
            const std::vector<QByteArray> elementos = parametros(req.body, op);
            ASSERT_EQ(elementos.size(), m.params.size());
            for (size_t i = 0; i < m.params.size(); ++i) {
                const ParametroChamada& pv = m.params[i];
                SCOPED_TRACE(pv.decl.name.toStdString());
                const SoapValue lido = ReadValue(elementos[i], pv.decl.type, pv.itemName);
                EXPECT_EQ(escrito(pv.externalName, pv.decl.type, lido, pv.itemName).toStdString(), enviados[i].toStdString());
            }
            EXPECT_EQ(escrito(m.returnName, m.result->decl.type, r.result, {}).toStdString(),
                      escrito(m.returnName, m.result->decl.type, resposta, {}).toStdString());
        }
    }
    EXPECT_EQ(operacoes, 87);
    // Every record type that an operation reaches went out or came back filled.
    for (const ServicoDocumentos* s : {&ServicoINFe(), &ServicoICTe(), &ServicoIMDFe()})
        for (const Catalogo::Entrada* e : Fecho(*s).contratos)
            EXPECT_TRUE(p.preenchidos.count(e->tipo.complex())) << e->nome.toStdString() << " " << e->ns.toStdString();
}

// A page of invoices read from a reply owns everything in it; freeing the wrapper frees the page, each
// CTeFatura and its Empresa, Favorecido and Viagem, decimals and dates (the sanitizer build checks that
// nothing is left).
TEST(DocumentosPercurso, FreeingAFilledInvoicePage)
{
    fretetest::RegistraDocumentos();
    const XsType t = TipoFrete(u"RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU", u"VUR.WebService");
    Preenchedor p;
    const QByteArray xml = WriteValue(QStringLiteral("BuscarFaturaCTesResult"), QStringLiteral("urn:servico/"), t, p.valor(t, 1));
    SoapValue lido = ReadValue(xml, t);
    const auto& faturas = lido.object->GetObject(u"Objeto")->Items(u"Itens");
    ASSERT_EQ(faturas.size(), 2u);
    const TRemotable& f = *faturas[0].object;
    ASSERT_TRUE(f.GetObject(u"Empresa"));
    ASSERT_TRUE(f.GetObject(u"Favorecido"));
    ASSERT_TRUE(f.GetObject(u"Viagem"));
    ASSERT_TRUE(f.GetDecimal(u"ValorTotal"));
    ASSERT_TRUE(f.GetDateTime(u"DataEmissaoFatura"));
    lido.object.reset();
}

}  // namespace
