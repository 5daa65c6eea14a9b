// Remittance and return files: a remittance of 100,000 titles written, returns of about a million
// lines read (999,999 lines: the most that the six-digit record count of a trailer can count).

#include "bankslips/cnab.h"
#include "bankslips/model.h"
#include "bankslips/remittance_banks.h"
#include "bankslips/files/titulo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "../ratio_reporter.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace {

using filetest::dia;

// The titles are built before the loop, so only GerarRemessa is timed. Each of the three
// iterations writes to the same file name in the temporary folder, which is removed with dir.
void BM_Remessa341_100000Titulos(benchmark::State& state)
{
    const int titulos = 100000;
    QTemporaryDir dir;
    TgbCobranca c;
    c.DataArquivo = dia(2026, 12, 16);
    c.NomeArquivo = dir.filePath(QStringLiteral("remessa.txt"));
    for (int i = 0; i < titulos; ++i) {
        TgbTitulo t;
        filetest::preencherTitulo(t, QStringLiteral("341"), i);
        c.Titulos.Add(t);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(c.GerarRemessa());
    // Items are titles, so the reported rate is titles a second.
    state.SetItemsProcessed(state.iterations() * titulos);
}
BENCHMARK(BM_Remessa341_100000Titulos)->Unit(benchmark::kMillisecond)->Iterations(3);

// Writes valor over linha from the column posicao, counted from 1. It replaces as many characters
// as it puts in, so the line keeps its length as long as the field ends within it: 17 characters
// at column 73 fill columns 73 to 89. linha is taken by value, so a blank line can serve for
// several records.
QString campo(QString linha, int posicao, const QString& valor)
{
    return linha.replace(posicao - 1, valor.size(), valor);
}

// A bank-104 CNAB 240 return of exactly `linhas` lines: headers, T/U pairs and trailers.
QString arquivo240(const QTemporaryDir& dir, int linhas)
{
    const QString caminho = dir.filePath(QStringLiteral("retorno240.txt"));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    const QString vazio(240, u' ');
    QString h = campo(campo(campo(vazio, 1, QStringLiteral("10400000")), 73, QStringLiteral("FRIGORIFICO TAVRO")), 143,
                      QStringLiteral("2"));
    QString lote = campo(campo(vazio, 1, QStringLiteral("10400011T01")), 184, QStringLiteral("0000004216122026"));
    QString t = vazio;
    // The 3 in column 8 marks a detail, and column 14 tells T from U; cortar240 chooses its fields
    // by these two.
    t = campo(t, 1, QStringLiteral("10400013"));
    t = campo(t, 14, QStringLiteral("T 06"));
    t = campo(t, 47, QStringLiteral("0000000123"));
    // A date in columns 74 to 81, then a 15-digit amount in columns 82 to 96, which digitos reads
    // as 12345.
    t = campo(t, 74, QStringLiteral("16122026000000000012345"));
    t = campo(t, 133, QStringLiteral("1012345678909JOSE DA SILVA"));
    t = campo(t, 199, QString(15, u'0'));
    // Amount fields are filled with zeros, as digitos gives -1 for a blank field but 0 for zeros.
    // The 60 zeros from column 18 cover four fields of 15 digits, up to column 77.
    QString u = campo(campo(campo(vazio, 1, QStringLiteral("10400013")), 14, QStringLiteral("U")), 18, QString(60, u'0'));
    u = campo(campo(u, 108, QString(30, u'0')), 146, QStringLiteral("17122026"));
    const QByteArray fim("\r\n");
    auto escrever = [&](const QString& l) {
        f.write(l.toLatin1());
        f.write(fim);
    };
    escrever(h);
    escrever(lote);
    // Two headers and two trailers leave linhas - 4 lines for the pairs: 999,998 lines hold
    // 499,997 pairs. linhas must be even, or the file comes out one line short of the count in its
    // trailer.
    for (int i = 0; i < (linhas - 4) / 2; ++i) {
        escrever(t);
        escrever(u);
    }
    // This count leaves out the file's first and last lines: 999,996 for a file of 999,998. The
    // last trailer below counts every line, in columns 24 to 29.
    escrever(
        campo(campo(vazio, 1, QStringLiteral("10400015")), 18, QStringLiteral("%1").arg(linhas - 2, 6, 10, QLatin1Char('0'))));
    escrever(
        campo(campo(vazio, 1, QStringLiteral("10499999")), 18, QStringLiteral("000001%1").arg(linhas, 6, 10, QLatin1Char('0'))));
    return caminho;
}

// A bank-341 CNAB 400 return of exactly `linhas` lines: header, details and trailer.
QString arquivo400(const QTemporaryDir& dir, int linhas)
{
    const QString caminho = dir.filePath(QStringLiteral("retorno400.txt"));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    const QString vazio(400, u' ');
    QString h = campo(vazio, 1, QStringLiteral("02RETORNO01COBRANCA"));
    h = campo(
        campo(campo(campo(h, 47, QStringLiteral("FRIGORIFICO TAVRO")), 77, QStringLiteral("341")), 95, QStringLiteral("161226")),
        109, QStringLiteral("00042"));
    // Column 1 holds the 1 that marks a detail; the digits after it run on to column 29 and are
    // cut apart by position alone.
    QString d = campo(vazio, 1, QStringLiteral("10212345678000195012300045678"));
    d = campo(campo(campo(d, 38, QStringLiteral("NF1")), 63, QStringLiteral("12345678")), 83, QStringLiteral("109"));
    // Columns 153 to 165 hold the amount, read as 12345; the last two digits, 01, fall after it.
    d = campo(campo(d, 109, QStringLiteral("06")), 153, QStringLiteral("000000001234501"));
    // The 78 zeros fill columns 215 to 292, six amounts of 13 digits.
    d = campo(campo(d, 176, QString(13, u'0')), 215, QString(78, u'0'));
    d = campo(campo(d, 296, QStringLiteral("171226")), 325, QStringLiteral("JOSE DA SILVA"));
    const QByteArray fim("\r\n");
    auto escrever = [&](const QString& l) {
        f.write(l.toLatin1());
        f.write(fim);
    };
    escrever(h);
    // Every detail is the same line; the header and the trailer make up the other two of linhas.
    for (int i = 0; i < linhas - 2; ++i)
        escrever(d);
    // The count in columns 395 to 400 includes the header and the trailer. It is padded to six
    // digits, and a larger number would push the line past 400 characters.
    escrever(campo(campo(vazio, 1, QStringLiteral("9")), 395, QStringLiteral("%1").arg(linhas, 6, 10, QLatin1Char('0'))));
    return caminho;
}

// Times LerRetorno on a file already written. A read that yields another number of titles is
// reported as an error, not as a time. The rate is in lines, not titles, to match that of the
// cutting baselines.
void lerRetorno(benchmark::State& state, const QString& caminho, int linhas, int titulos)
{
    TgbCobranca c;
    c.NomeArquivo = caminho;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.LerRetorno());
        if (c.Titulos.Count() != titulos)
            state.SkipWithError("wrong number of titles");
        // Freeing the titles of this read is not part of the next.
        state.PauseTiming();
        c.Titulos.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * linhas);
}

void BM_Retorno341CNAB400_999999Linhas(benchmark::State& state)
{
    QTemporaryDir dir;
    const int linhas = 999999;
    // The file is written while the arguments are evaluated, before the timed loop starts. Each
    // detail gives one title, 999,997 in all.
    lerRetorno(state, arquivo400(dir, linhas), linhas, linhas - 2);
}
BENCHMARK(BM_Retorno341CNAB400_999999Linhas)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same file's lines only, as the reader takes them: what reading costs without the titles.
void BM_LinhasCNAB400_999999Linhas(benchmark::State& state)
{
    QTemporaryDir dir;
    const int linhas = 999999;
    const QString caminho = arquivo400(dir, linhas);
    for (auto _ : state) {
        // A new reader for each iteration, so that each starts at the first line and the opening
        // is timed too.
        CnabLeitor leitor(caminho);
        int lidas = 0;
        // Counts the lines with 1 in column 1. The header starts with 0 and the trailer with 9, so
        // the count must be linhas - 2.
        while (const CnabLinha* l = leitor.Proxima())
            lidas += l->Em(1, u'1');
        if (lidas != linhas - 2)
            state.SkipWithError("wrong number of details");
    }
    state.SetItemsProcessed(state.iterations() * linhas);
}
BENCHMARK(BM_LinhasCNAB400_999999Linhas)->Unit(benchmark::kMillisecond)->Iterations(3);

// The record count of a CNAB 240 trailer has six digits: 999,998 lines is the largest even file.
void BM_Retorno104CNAB240_999998Linhas(benchmark::State& state)
{
    QTemporaryDir dir;
    const int linhas = 999998;
    // A T line and its U line make one title: (999,998 - 4) / 2 = 499,997.
    lerRetorno(state, arquivo240(dir, linhas), linhas, (linhas - 4) / 2);
}
BENCHMARK(BM_Retorno104CNAB240_999998Linhas)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Baselines: the same files read with std::getline, the fields the readers take cut from each
// line (texts as views, numbers, amounts and dates parsed from their digits), nothing kept.

// Digits of a field, blanks around ignored; -1 when it holds anything else.
long long digitos(std::string_view l, std::size_t inicio, std::size_t fim)
{
    std::string_view v = l.substr(inicio - 1, fim - inicio + 1);
    while (!v.empty() && v.front() == ' ')
        v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ')
        v.remove_suffix(1);
    if (v.empty())
        return -1;
    long long n = 0;
    for (char c : v) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The view points into the line cortarLinhas holds, so it is good only until the next line is
// read.
std::string_view texto(std::string_view l, std::size_t inicio, std::size_t fim)
{
    return l.substr(inicio - 1, fim - inicio + 1);
}

std::string_view aparado(std::string_view v)
{
    while (!v.empty() && v.front() == ' ')
        v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ')
        v.remove_suffix(1);
    return v;
}

// Lines of the file without their CR.
template <class Cortar> long long cortarLinhas(const QString& caminho, Cortar cortar)
{
    // Binary mode leaves the CR in on every platform; it is dropped below, as the cutters compare
    // the line's length and would refuse one of 401 characters.
    std::ifstream f(caminho.toStdString(), std::ios::binary);
    std::string linha;
    long long soma = 0;
    while (std::getline(f, linha)) {
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        // The sum has no meaning of its own: it makes the result depend on each field parsed.
        soma += cortar(std::string_view(linha));
    }
    return soma;
}

// The fields of the bank-341 reader.
long long cortar400(std::string_view l)
{
    if (l.size() != 400)
        return -1;
    // Header and trailer give one number, columns 395 to 400: -1 for the blank header, the line
    // count for the trailer.
    if (l[0] != '1')
        return digitos(l, 395, 400);
    long long s = texto(l, 2, 3).size() + texto(l, 4, 17).size() + texto(l, 18, 21).size() + texto(l, 24, 28).size() +
                  texto(l, 29, 29).size() + texto(l, 38, 62).size() + texto(l, 63, 70).size() + texto(l, 83, 85).size() +
                  aparado(texto(l, 325, 354)).size();
    s += digitos(l, 109, 110) + digitos(l, 153, 165) + digitos(l, 176, 188) + digitos(l, 215, 227) + digitos(l, 228, 240) +
         digitos(l, 241, 253) + digitos(l, 267, 279) + digitos(l, 280, 292) + digitos(l, 174, 175) + digitos(l, 296, 301);
    return s;
}

// The fields of the bank-104 CNAB 240 reader.
long long cortar240(std::string_view l)
{
    if (l.size() != 240)
        return -1;
    // Headers and trailers: these columns are blank in the headers, which gives -1, and hold
    // 999,996 and 1 in the two trailers.
    if (l[7] != '3')
        return digitos(l, 18, 23);
    if (l[13] == 'T')
        return digitos(l, 16, 17) + texto(l, 47, 56).size() + texto(l, 59, 69).size() + digitos(l, 74, 81) + digitos(l, 82, 96) +
               texto(l, 133, 133).size() + texto(l, 134, 148).size() + aparado(texto(l, 149, 188)).size() + digitos(l, 199, 213) +
               texto(l, 214, 223).size();
    // Any detail that is not T is cut as U.
    return digitos(l, 18, 32) + digitos(l, 33, 47) + digitos(l, 48, 62) + digitos(l, 63, 77) + digitos(l, 108, 122) +
           digitos(l, 123, 137) + digitos(l, 146, 153);
}

// What the titles alone cost: as many titles as the CNAB 400 file's details, each a copy of a
// model with the fields that differ from record to record given, no file read.
void BM_Titulos400_999997Titulos(benchmark::State& state)
{
    const int titulos = 999997;
    TgbTitulo modelo;
    modelo.Cedente().Nome = QStringLiteral("FRIGORIFICO TAVRO");
    modelo.Cedente().ContaBancaria().Banco.SetCodigo(QStringLiteral("341"));
    const QString linha(400, u'7');
    TgbTituloList lista;
    for (auto _ : state) {
        for (int i = 0; i < titulos; ++i) {
            // Only the TgbTituloDados part of the model is passed to the new title.
            auto t = std::make_unique<TgbTitulo>(static_cast<const TgbTituloDados&>(modelo));
            // mid counts from 0, so these are the columns cortar400 cuts: 37 and 25 characters are
            // columns 38 to 62.
            t->SeuNumero = linha.mid(37, 25);
            t->NossoNumero = linha.mid(62, 8);
            t->Sacado.Nome = linha.mid(324, 30);
            t->ValorDocumento = i;
            lista.Add(std::move(t));
        }
        state.PauseTiming();
        // Each iteration starts with an empty list, and freeing the titles is not timed.
        lista.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * titulos);
}
BENCHMARK(BM_Titulos400_999997Titulos)->Unit(benchmark::kMillisecond)->Iterations(3);

// Times whole passes over the file, its opening included; DoNotOptimize keeps the sum, and so the
// parsing, from being dropped.
template <class Cortar> void cortar(benchmark::State& state, const QString& caminho, int linhas, Cortar cortarLinha)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(cortarLinhas(caminho, cortarLinha));
    state.SetItemsProcessed(state.iterations() * linhas);
}

void BM_Corte400_999999Linhas(benchmark::State& state)
{
    QTemporaryDir dir;
    // The size must stay that of BM_Retorno341CNAB400_999999Linhas, as main divides one time by
    // the other.
    cortar(state, arquivo400(dir, 999999), 999999, cortar400);
}
BENCHMARK(BM_Corte400_999999Linhas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Corte240_999998Linhas(benchmark::State& state)
{
    QTemporaryDir dir;
    cortar(state, arquivo240(dir, 999998), 999998, cortar240);
}
BENCHMARK(BM_Corte240_999998Linhas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A ratio of zero prints nothing.
    if (const double r = reporter.ratio("BM_Retorno341CNAB400_999999Linhas", "BM_Corte400_999999Linhas"))
        std::printf("CNAB 400 return, reader / getline and fields: %.2fx\n", r);
    if (const double r = reporter.ratio("BM_Retorno104CNAB240_999998Linhas", "BM_Corte240_999998Linhas"))
        std::printf("CNAB 240 return, reader / getline and fields: %.2fx\n", r);
    // This ratio, the reader's and the lines' share one divisor, so the three can be compared with
    // each other.
    if (const double r = reporter.ratio("BM_Titulos400_999997Titulos", "BM_Corte400_999999Linhas"))
        std::printf("CNAB 400 titles alone, no file / getline and fields: %.2fx\n", r);
    if (const double r = reporter.ratio("BM_LinhasCNAB400_999999Linhas", "BM_Corte400_999999Linhas"))
        std::printf("CNAB 400 lines only / getline and fields: %.2fx\n", r);
    benchmark::Shutdown();
    return 0;
}
