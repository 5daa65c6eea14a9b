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

namespace {

using filetest::dia;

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
    state.SetItemsProcessed(state.iterations() * titulos);
}
BENCHMARK(BM_Remessa341_100000Titulos)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    t = campo(t, 1, QStringLiteral("10400013"));
    t = campo(t, 14, QStringLiteral("T 06"));
    t = campo(t, 47, QStringLiteral("0000000123"));
    t = campo(t, 74, QStringLiteral("16122026000000000012345"));
    t = campo(t, 133, QStringLiteral("1012345678909JOSE DA SILVA"));
    t = campo(t, 199, QString(15, u'0'));
    QString u =
        campo(campo(campo(vazio, 1, QStringLiteral("10400013")), 14, QStringLiteral("U")), 18, QString(60, u'0'));
    u = campo(campo(u, 108, QString(30, u'0')), 146, QStringLiteral("17122026"));
    const QByteArray fim("\r\n");
    auto escrever = [&](const QString& l) {
        f.write(l.toLatin1());
        f.write(fim);
    };
    escrever(h);
    escrever(lote);
    for (int i = 0; i < (linhas - 4) / 2; ++i) {
        escrever(t);
        escrever(u);
    }
    escrever(campo(campo(vazio, 1, QStringLiteral("10400015")), 18,
                   QStringLiteral("%1").arg(linhas - 2, 6, 10, QLatin1Char('0'))));
    escrever(campo(campo(vazio, 1, QStringLiteral("10499999")), 18,
                   QStringLiteral("000001%1").arg(linhas, 6, 10, QLatin1Char('0'))));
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
    h = campo(campo(campo(campo(h, 47, QStringLiteral("FRIGORIFICO TAVRO")), 77, QStringLiteral("341")), 95,
                    QStringLiteral("161226")),
              109, QStringLiteral("00042"));
    QString d = campo(vazio, 1, QStringLiteral("10212345678000195012300045678"));
    d = campo(campo(campo(d, 38, QStringLiteral("NF1")), 63, QStringLiteral("12345678")), 83, QStringLiteral("109"));
    d = campo(campo(d, 109, QStringLiteral("06")), 153, QStringLiteral("000000001234501"));
    d = campo(campo(d, 176, QString(13, u'0')), 215, QString(78, u'0'));
    d = campo(campo(d, 296, QStringLiteral("171226")), 325, QStringLiteral("JOSE DA SILVA"));
    const QByteArray fim("\r\n");
    auto escrever = [&](const QString& l) {
        f.write(l.toLatin1());
        f.write(fim);
    };
    escrever(h);
    for (int i = 0; i < linhas - 2; ++i)
        escrever(d);
    escrever(campo(campo(vazio, 1, QStringLiteral("9")), 395, QStringLiteral("%1").arg(linhas, 6, 10, QLatin1Char('0'))));
    return caminho;
}

void lerRetorno(benchmark::State& state, const QString& caminho, int linhas, int titulos)
{
    TgbCobranca c;
    c.NomeArquivo = caminho;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.LerRetorno());
        if (c.Titulos.Count() != titulos)
            state.SkipWithError("wrong number of titles");
    }
    state.SetItemsProcessed(state.iterations() * linhas);
}

void BM_Retorno341CNAB400_999999Linhas(benchmark::State& state)
{
    QTemporaryDir dir;
    const int linhas = 999999;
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
        CnabLeitor leitor(caminho);
        int lidas = 0;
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
    lerRetorno(state, arquivo240(dir, linhas), linhas, (linhas - 4) / 2);
}
BENCHMARK(BM_Retorno104CNAB240_999998Linhas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
