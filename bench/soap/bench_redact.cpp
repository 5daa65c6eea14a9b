// Hiding 300 secrets in a 4 MB fault string, against one search of the same text for one secret:
// a string of '%' only (the character every percent-encoded form starts with), and a text that
// echoes the secrets every 8 KB in their forms; and a 64 KiB secret echoed percent-encoded.

#include "platform/soap/soap_errors.h"

#include <QUrl>
#include <benchmark/benchmark.h>

using namespace tavro::soap;

namespace {

constexpr qsizetype k4MB = 4 << 20;

// 300 secrets of 13 to 20 characters: accented letters, blanks, '&', and a tenth of them opening with '%'.
const QStringList& segredos()
{
    static const QStringList s = [] {
        QStringList out;
        for (int i = 0; i < 300; ++i)
            out << QStringLiteral("%1Senha-%2 Ação&%3").arg(i % 10 == 0 ? "%" : "").arg(i).arg(i * 7919 % 100000);
        return out;
    }();
    return s;
}

QString numericReferences(const QString& s)
{
    QString out;
    for (const QChar c : s)
        out += QStringLiteral("&#%1;").arg(c.unicode());
    return out;
}

// Words with a secret every 8 KB, in turn as sent, percent-encoded, as numeric references, and its
// UTF-8 bytes read as Latin-1.
QString ecos()
{
    QString text;
    text.reserve(k4MB + 256);
    const QString words = QStringLiteral("o servidor recusou o pedido do cliente; tente mais tarde. ");
    for (int i = 0; text.size() < k4MB; ++i) {
        while (text.size() < qsizetype(i + 1) * 8192)
            text += words;
        const QString& s = segredos()[i % 300];
        switch (i % 4) {
        case 0: text += s; break;
        case 1: text += QString::fromLatin1(QUrl::toPercentEncoding(s)); break;
        case 2: text += numericReferences(s); break;
        default: text += QString::fromLatin1(s.toUtf8()); break;
        }
    }
    return text;
}

void OcultarPercentuais(benchmark::State& state)
{
    const QString text(k4MB, u'%');
    for (auto _ : state)
        benchmark::DoNotOptimize(Redact(text, segredos()).size());
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(OcultarPercentuais)->Unit(benchmark::kMillisecond);

void BuscaUnicaPercentuais(benchmark::State& state)
{
    const QString text(k4MB, u'%');
    for (auto _ : state)
        benchmark::DoNotOptimize(QStringView(text).indexOf(segredos()[1]));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BuscaUnicaPercentuais)->Unit(benchmark::kMillisecond);

void OcultarEcos(benchmark::State& state)
{
    const QString text = ecos();
    for (auto _ : state)
        benchmark::DoNotOptimize(Redact(text, segredos()).size());
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(OcultarEcos)->Unit(benchmark::kMillisecond);

void BuscaUnicaEcos(benchmark::State& state)
{
    const QString text = ecos();
    const QString ausente = QStringLiteral("Senha-ausente");
    for (auto _ : state)
        benchmark::DoNotOptimize(QStringView(text).indexOf(ausente));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BuscaUnicaEcos)->Unit(benchmark::kMillisecond);

// A 64 KiB secret echoed once, percent-encoded, in a 1 MB text.
void Ocultar64KiB(benchmark::State& state)
{
    QString secret;
    for (int i = 0; secret.size() < 64 * 1024; ++i)
        secret += QStringLiteral("chave/%1 ").arg(i);
    const QString text =
        QString(512 * 1024, u'x') + QString::fromLatin1(QUrl::toPercentEncoding(secret)) + QString(256 * 1024, u'%');
    for (auto _ : state)
        benchmark::DoNotOptimize(Redact(text, {secret}).size());
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(Ocultar64KiB)->Unit(benchmark::kMillisecond);

}  // namespace
