// Reading a document reply of 10,000 records, each with a nested record, into the declared types
// (with the bounds on what a reply may build), against a bare XML stream pass over the same bytes.

#include "../ratio_reporter.h"
#include "platform/soap/envelope.h"

#include "passagem_xml.h"

#include <cstdio>

#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

using namespace tavro::soap;

namespace {

// Times the typed reading of a list of clients against the bare XML pass, and holds the main that
// runs the registered benchmarks and prints their ratios. The types are described from the inside
// out: address, client, then array of clients. registra publishes them with one operation, and
// resposta writes a reply whose names and namespaces match. LeituraTipada needs registra to have
// run before ReadResponse; the bare pass needs no registration.
const ContratoInfo& endereco()
{
    static const ContratoInfo t = [] {
        ContratoInfo x;
        x.name = "Endereco";
        x.members = {{"Rua", XsType::Of(XsKind::String), IS_OPTN | IS_NLBL},
                     {"Cidade", XsType::Of(XsKind::String), IS_OPTN | IS_NLBL},
                     {"Numero", XsType::Of(XsKind::Int), IS_OPTN}};
        return x;
    }();
    return t;
}
const ContratoInfo& cliente()
{
    // Built on first use, which also builds endereco, so the nested description exists whatever
    // the order of the calls.
    static const ContratoInfo t = [] {
        ContratoInfo x;
        x.name = "Cliente";
        x.members = {{"Codigo", XsType::Of(XsKind::Int), IS_OPTN},
                     {"Nome", XsType::Of(XsKind::String), IS_OPTN | IS_NLBL},
                     {"Limite", XsType::Of(XsKind::Decimal), IS_OPTN},
                     {"Endereco", XsType::Complex(endereco()), IS_OPTN | IS_NLBL}};
        return x;
    }();
    return t;
}
const ArranjoInfo& clientes()
{
    static const ArranjoInfo a = [] {
        ArranjoInfo x;
        x.name = "ArrayOfCliente";
        x.item = XsType::Complex(cliente());
        // The element name resposta writes for each record.
        x.itemName = "Cliente";
        return x;
    }();
    return a;
}

// Registers the interface, its options and its types on the first call only, since the benchmark
// function may be entered several times, then looks the operation up.
OperacaoChamada registra()
{
    static bool feito = false;
    if (!feito) {
        feito = true;
        InvRegistry().RegisterInterface(InterfaceInfo{"IBench", "{0}", {{"Listar", {}, XsType::Array(clientes())}}}, "urn:b/",
                                        "utf-8");
        InvRegistry().RegisterInvokeOptions("IBench", ioDocument);
        InvRegistry().RegisterMethodInfo("IBench", "Listar", "", "[ReturnName=\"ListarResult\"]", IS_OPTN | IS_NLBL);
        // The three types share the namespace that resposta declares on each Cliente, which
        // differs from the service namespace urn:b/ of the wrapper.
        RemClassRegistry().RegisterXSClass(cliente(), "urn:b/t", "Cliente");
        RemClassRegistry().RegisterXSClass(endereco(), "urn:b/t", "Endereco");
        RemClassRegistry().RegisterXSInfo(clientes(), "urn:b/t", "ArrayOfCliente");
    }
    return InvRegistry().Method("IBench", "Listar");
}

// Writes n records by hand. Each Cliente redeclares the default namespace, and its children, the
// nested Endereco included, inherit it.
QByteArray resposta(int n)
{
    QByteArray b =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<s:Body><ListarResponse xmlns=\"urn:b/\"><ListarResult>";
    // Record 501 gets Codigo 501 and Numero 1, the remainder by 500; the &amp; puts an entity to
    // decode in each name.
    for (int i = 0; i < n; ++i)
        b += "<Cliente xmlns=\"urn:b/t\"><Codigo>" + QByteArray::number(i) + "</Codigo><Nome>CLIENTE " + QByteArray::number(i) +
             " &amp; CIA</Nome><Limite>1234.56</Limite><Endereco><Rua>RUA DAS FLORES</Rua><Cidade>BRUSQUE</Cidade><Numero>" +
             QByteArray::number(i % 500) + "</Numero></Endereco></Cliente>";
    return b + "</ListarResult></ListarResponse></s:Body></s:Envelope>";
}

void LeituraTipada(benchmark::State& state)
{
    const OperacaoChamada m = registra();
    const QByteArray body = resposta(10000);
    const CallContext ctx{"Listar", "127.0.0.1:0", {}};
    for (auto _ : state) {
        // The result lives inside the loop, so freeing its 10,000 records is part of the measured
        // time.
        CallResult r = ReadResponse(m, body, ctx);
        benchmark::DoNotOptimize(r.result.items.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}
BENCHMARK(LeituraTipada)->Unit(benchmark::kMillisecond);

void PassagemXml(benchmark::State& state)
{
    // Builds its own reply with the same count as LeituraTipada; a different count would make the
    // ratio meaningless.
    passagemXml(state, resposta(10000));
}
BENCHMARK(PassagemXml)->Unit(benchmark::kMillisecond);

}  // namespace

// A main of its own is needed to pass in the reporter that keeps the times for the ratios.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Pairs are found by benchmark name, so renaming a benchmark function means changing its
    // string here. A ratio of zero prints nothing.
    if (const double r = reporter.ratio("LeituraTipada", "PassagemXml"))
        std::printf("typed read / bare XML pass: %.2fx\n", r);
    if (const double r = reporter.ratio("LeituraBuscarCarga", "PassagemXmlBuscarCarga"))
        std::printf("BuscarCarga reply read / bare XML pass: %.2fx\n", r);
    if (const double r = reporter.ratio("LeituraBase64", "PassagemXmlBase64"))
        std::printf("1 MiB of base64 read / bare XML pass: %.2fx\n", r);
    // The doubled percent sign prints as one.
    if (const double r = reporter.ratio("OcultarPercentuais", "BuscaUnicaPercentuais"))
        std::printf("300 secrets hidden in 4 MB of '%%' / one search: %.2fx\n", r);
    if (const double r = reporter.ratio("OcultarEcos", "BuscaUnicaEcos"))
        std::printf("300 secrets hidden in 4 MB of echoes / one search: %.2fx\n", r);
    benchmark::Shutdown();
    return 0;
}
