// Reading a BuscarCarga reply of 2,000 loads (about 60 members set each, with sender, recipient,
// three products and two invoices) into the declared contracts, against a bare XML stream pass over
// the same bytes.

#include "platform/soap/envelope.h"
#include "services/freight/catalogo.h"
#include "services/freight/espacos.h"
#include "services/freight/ws_cargas.h"

#include "passagem_xml.h"

#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

using namespace tavro::soap;
using namespace tavro::services::freight;

namespace {

// Sets the first n plain members of o (texts, numbers, flags, decimals) with values of seed i.
void preenche(TRemotable& o, int n, int i)
{
    // Member m of the type describes slot m of the object, so one index serves both.
    const ContratoInfo& t = o.Type();
    int feitos = 0;
    for (int m = 0; m < o.MemberCount() && feitos < n; ++m) {
        switch (t.members[size_t(m)].type.kind) {
        // The '&' makes the reply carry an escaped character in each of these texts.
        case XsKind::String: o.SetString(m, QStringLiteral("%1 %2 & CIA").arg(t.members[size_t(m)].name).arg(i)); break;
        case XsKind::Int: o.SetInt(m, i * 7 + m); break;
        case XsKind::Long: o.SetLong(m, qint64(i) * 100000 + m); break;
        case XsKind::Boolean: o.SetBool(m, (i + m) % 2 == 0); break;
        // Seed 3 at member 4 gives 7.25.
        case XsKind::Decimal: o.SetDecimal(m, std::make_unique<TXSDecimal>(QStringLiteral("%1.25").arg(i + m))); break;
        // This continues the for loop, so a nested or otherwise unlisted kind is passed over
        // without counting towards n. A type with too few plain members simply ends up with fewer
        // than n set.
        default: continue;
        }
        ++feitos;
    }
}

// Creates the contract registered under the name and namespace, fills its plain members and hands
// ownership to the caller; nested members are left for the caller to set.
std::unique_ptr<TRemotable> novo(const char16_t* nome, const char16_t* N, int membros, int i)
{
    auto o = NovoContrato(nome, N);
    preenche(*o, membros, i);
    return o;
}

// Item k of load i gets seed i * 10 + k, so load 3 has items 30, 31 and 32. Seeds of neighbouring
// loads stay apart as long as quantos is at most 10.
std::vector<SoapValue> itens(const char16_t* nome, const char16_t* N, int quantos, int membros, int i)
{
    std::vector<SoapValue> v(static_cast<size_t>(quantos));
    for (int k = 0; k < quantos; ++k)
        v[size_t(k)].object = novo(nome, N, membros, i * 10 + k);
    return v;
}

// The operation and the reply bytes that both benchmarks share.
struct Leitura {
    OperacaoChamada metodo;
    QByteArray corpo;
};

// Builds the reply on the first call and returns the same one afterwards, so whichever benchmark
// runs first pays for it, before its timed loop starts.
const Leitura& leitura()
{
    static const Leitura l = [] {
        // Set before the registration and before any contract is created. The wrapper element and
        // the WriteValue call below repeat this namespace literally, so the three have to agree.
        qputenv("TAVRO_FREIGHT_SERVICE_NAMESPACE", "urn:servico/");
        qputenv("TAVRO_FREIGHT_DATA_CONTRACT_BASE", "urn:contratos");
        qputenv("TAVRO_FREIGHT_SERIALIZATION_BASE", "urn:serializacao");
        RegisterICargas();
        std::vector<SoapValue> cargas(2000);
        for (int i = 0; i < 2000; ++i) {
            auto c = novo(u"CargaIntegracao", nsWSCarga, 54, i);
            c->Set(u"Remetente", novo(u"Pessoa", nsEmbPessoas, 12, i));
            // Seed i + 1 gives the recipient the same values as the sender of the next load.
            c->Set(u"Destinatario", novo(u"Pessoa", nsEmbPessoas, 12, i + 1));
            c->SetItems(u"Produtos", itens(u"Produto", nsEmbPedido, 3, 10, i));
            c->SetItems(u"NotasFiscais", itens(u"NotaFiscal", nsEmbNFe, 2, 10, i));
            cargas[size_t(i)].object = std::move(c);
        }
        const XsType tipo = TipoFrete(u"RetornoOfArrayOfCargaIntegracaoVQbIXuKl", nsWebServiceVUR);
        SoapValue retorno;
        retorno.object = tipo.complex()->New();
        retorno.object->Set(u"Status", true);
        retorno.object->Set(u"Mensagem", QStringLiteral("OK"));
        // Moves the 2,000 loads into the result; cargas must not be used after this.
        retorno.object->SetItems(u"Objeto", std::move(cargas));
        // Only the envelope is written by hand. The result element comes from WriteValue with the
        // declared type, so the body follows the contracts when they change.
        const QByteArray corpo =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
            "<s:Body><BuscarCargaResponse xmlns=\"urn:servico/\">" +
            WriteValue(QStringLiteral("BuscarCargaResult"), QStringLiteral("urn:servico/"), tipo, retorno) +
            "</BuscarCargaResponse></s:Body></s:Envelope>";
        return Leitura{InvRegistry().Method(QStringLiteral("ICargas"), QStringLiteral("BuscarCarga")), corpo};
    }();
    return l;
}

void LeituraBuscarCarga(benchmark::State& state)
{
    const Leitura& l = leitura();
    const CallContext ctx{"BuscarCarga", "127.0.0.1:0", {}, 10000000};
    for (auto _ : state) {
        CallResult r = ReadResponse(l.metodo, l.corpo, ctx);
        // Asking for the item count keeps the result in use, so the read cannot be optimized away.
        benchmark::DoNotOptimize(r.result.object->Items(u"Objeto").size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * l.corpo.size());
}
BENCHMARK(LeituraBuscarCarga)->Unit(benchmark::kMillisecond);

void PassagemXmlBuscarCarga(benchmark::State& state)
{
    passagemXml(state, leitura().corpo);
}
BENCHMARK(PassagemXmlBuscarCarga)->Unit(benchmark::kMillisecond);

}  // namespace
