// Reading a document reply whose record holds 1 MiB of bytes as base64, in lines of 76 characters,
// into the declared stream member, against a bare XML stream pass over the same bytes.

#include "platform/soap/envelope.h"

#include "passagem_xml.h"

#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

using namespace tavro::soap;

namespace {

// Times ReadResponse on a reply that is almost wholly one base64 element, then the bare XML pass
// over equal bytes. The contract, the operation registered by registra and the element names
// written by resposta describe one message, so they have to change together. Each benchmark builds
// its own reply, and the bytes come from a fixed formula, so both measure the same input.
const ContratoInfo& arquivo()
{
    static const ContratoInfo t = [] {
        ContratoInfo x;
        x.name = "Arquivo";
        x.members = {{"Nome", XsType::Of(XsKind::String), IS_OPTN | IS_NLBL},
                     {"Conteudo", XsType::Of(XsKind::Stream), IS_OPTN | IS_NLBL}};
        return x;
    }();
    return t;
}

OperacaoChamada registra()
{
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count, so the flag keeps the registrations to one run.
    static bool feito = false;
    if (!feito) {
        feito = true;
        InvRegistry().RegisterInterface(InterfaceInfo{"IBench64", "{0}", {{"Baixar", {}, XsType::Complex(arquivo())}}},
                                        "urn:b64/", "utf-8");
        InvRegistry().RegisterInvokeOptions("IBench64", ioDocument);
        InvRegistry().RegisterMethodInfo("IBench64", "Baixar", "", "[ReturnName=\"BaixarResult\"]", IS_OPTN | IS_NLBL);
        RemClassRegistry().RegisterXSClass(arquivo(), "urn:b64/t", "Arquivo");
    }
    return InvRegistry().Method("IBench64", "Baixar");
}

QByteArray resposta()
{
    // Left uninitialized because the loop below writes every byte.
    QByteArray bytes(1 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7919) >> 3);
    const QByteArray base64 = bytes.toBase64();
    QByteArray b =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<s:Body><BaixarResponse xmlns=\"urn:b64/\"><BaixarResult><Nome>boleto.pdf</Nome><Conteudo>";
    // The 1,048,576 bytes become 1,398,104 characters: 18,396 full lines and a last one of 8,
    // which mid cuts short by itself.
    for (qsizetype i = 0; i < base64.size(); i += 76)
        b += base64.mid(i, 76) + "\r\n";
    return b + "</Conteudo></BaixarResult></BaixarResponse></s:Body></s:Envelope>";
}

void LeituraBase64(benchmark::State& state)
{
    const OperacaoChamada m = registra();
    const QByteArray body = resposta();
    const CallContext ctx{"Baixar", "127.0.0.1:0", {}};
    for (auto _ : state) {
        CallResult r = ReadResponse(m, body, ctx);
        // Slot 1 is Conteudo, the second member declared in arquivo.
        benchmark::DoNotOptimize(r.result.object->Slot(1).scalar.toByteArray().size());
    }
    // Counts the whole envelope, as passagemXml does, so the two rates compare.
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}
BENCHMARK(LeituraBase64)->Unit(benchmark::kMillisecond);

void PassagemXmlBase64(benchmark::State& state)
{
    passagemXml(state, resposta());
}
BENCHMARK(PassagemXmlBase64)->Unit(benchmark::kMillisecond);

}  // namespace
