// The body-and-data-block forms: items, "CONTINUA...", observations of kind T and C, the foot
// observation block, and the data block of every page.

#include "fixture.h"

#include "printing/certificates/layouts.h"

#include <span>

namespace certificates_test {
namespace {

struct Celula {
    int pagina, linha, coluna;
    QString texto;  // blanks only: nothing printed there
};

struct Caso {
    const char* nome;
    const char* exportacao;
    Layout layout;
    int itens;
    QString memo;
    int paginas;
    std::vector<Celula> celulas;
    int comestivel = 1;
    bool metodoC = false;
    QString colunaBase = "0";
};

QString textoObs(int n)
{
    QString t;
    while (t.size() < n)
        t += QString::number(t.size() / 10 % 10);
    return QStringLiteral("OBS") + t.left(n - 3);
}

QString item(int n)
{
    return QString("ITEM %1").arg(n, 2, 10, QLatin1Char('0'));
}
QString rep(char c, int n)
{
    return QString(n, QLatin1Char(c));
}
class CorpoBloco : public CertificateFixture {
protected:
    void verifica(const Caso& c)
    {
        SCOPED_TRACE(c.nome);
        tela = std::make_unique<Tela>();
        empresa(1);
        produto(100, c.comestivel);
        nota(10, 500, itens(c.itens));
        metodoC(c.metodoC);
        const QString antes = fotografia();
        const auto* d = imprime(c.exportacao, c.layout, 10, {{"Memo1", c.memo}, {"ColunaBase", c.colunaBase}});
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->pages.size(), c.paginas);
        for (const Celula& cel : c.celulas) {
            SCOPED_TRACE(QString("page %1 row %2 column %3").arg(cel.pagina).arg(cel.linha).arg(cel.coluna).toStdString());
            const QString impresso = cells(*d, cel.pagina, cel.linha, cel.coluna, int(cel.texto.size()));
            if (cel.texto.trimmed().isEmpty())
                EXPECT_TRUE(impresso.trimmed().isEmpty()) << impresso.toStdString();
            else
                EXPECT_EQ(impresso, cel.texto);
        }
        EXPECT_EQ(fotografia(), antes);
        exec("DELETE FROM tavro_mat.item_nota_servico");
        exec("DELETE FROM tavro_mat.nota_saida");
        exec("DELETE FROM tavro_ven.produto");
        exec("DELETE FROM tavro_ven.parametros");
        exec("DELETE FROM tavro_fis.empresa");
    }
    void verifica(std::span<const Caso> casos)
    {
        for (const Caso& c : casos) {
            verifica(c);
            if (HasFatalFailure())
                return;
        }
    }
};

const QString kObs151 = textoObs(146);  // with "OBS: ", 151 characters
const QString k300 = textoObs(300);
const QString k400 = textoObs(400);
const QString k253 = textoObs(253);

TEST_F(CorpoBloco, KindCBodies)
{
    const char* cert = "ex_impressao_certificado_sanitario_cordane";
    const char* guia = "ex_impressao_guia_transito_cordane";
    const Caso casos[] = {
        {"cordane, no row: filler and block",
         cert,
         impressao_certificado_sanitario_cordane,
         0,
         "",
         1,
         {{0, 15, 7, rep('*', 150)}, {0, 36, 7, rep('*', 150)}, {0, 37, 7, " "}, {0, 38, 83, "1"}}},
        {"cordane, exactly one page",
         cert,
         impressao_certificado_sanitario_cordane,
         22,
         "",
         1,
         {{0, 15, 7, item(1)}, {0, 36, 7, item(22)}, {0, 36, 93, peso(220)}, {0, 38, 25, "500"}}},
        {"cordane, R + 1",
         cert,
         impressao_certificado_sanitario_cordane,
         23,
         "",
         2,
         {{0, 36, 120, "CONTINUA..."},
          {0, 38, 25, "500"},
          {1, 15, 7, item(23)},
          {1, 16, 7, rep('*', 150)},
          {1, 36, 7, rep('*', 150)},
          {1, 38, 25, "500"}}},
        {"cordane, 151 characters",
         cert,
         impressao_certificado_sanitario_cordane,
         1,
         kObs151,
         1,
         {{0, 16, 7, ("OBS: " + kObs151).left(150)}, {0, 17, 7, kObs151.right(1) + rep('*', 149)}, {0, 18, 7, rep('*', 150)}}},
        {"cordane, one character",
         cert,
         impressao_certificado_sanitario_cordane,
         1,
         "Z",
         1,
         {{0, 16, 7, "OBS: Z" + rep('*', 144)}}},
        {"cordane, a full page and a memo: the break without CONTINUA",
         cert,
         impressao_certificado_sanitario_cordane,
         22,
         "NOTA",
         2,
         {{0, 36, 113, "     22,00     "}, {1, 15, 7, "OBS: NOTA***"}, {1, 16, 7, rep('*', 150)}}},
        {"cordane guide, a full page and a memo: CONTINUA after the items",
         guia,
         impressao_guia_transito_cordane,
         22,
         "NOTA",
         2,
         {{0, 36, 120, "CONTINUA..."}, {1, 15, 7, "OBS: NOTA***"}}},
        {"cordane guide, ColunaBase 5 moves the block",
         guia,
         impressao_guia_transito_cordane,
         1,
         "",
         1,
         {{0, 15, 7, item(1)}, {0, 38, 30, "500"}, {0, 38, 88, "1"}},
         1,
         false,
         "5"},
        {"touro_serra certificate: a break before the observation",
         "ex_impressao_certificado_sanitario_touro_serra",
         impressao_certificado_sanitario_touro_serra,
         16,
         "NOTA",
         2,
         {{0, 14, 5, item(1)},
          {0, 29, 5, item(16)},
          {0, 33, 125, "CONTINUA..."},
          {0, 31, 76, peso(soma(1, 16))},
          {1, 14, 5, "OBS: NOTA"},
          {1, 29, 5, rep('*', 132)},
          {1, 31, 76, peso(0)}}},
        {"touro_serra guide: the break after the items repeats the totals",
         "ex_impressao_guia_transito_touro_serra",
         impressao_guia_transito_touro_serra,
         16,
         "NOTA",
         2,
         {{0, 29, 125, "CONTINUA..."},
          {0, 31, 76, peso(soma(1, 16))},
          {1, 14, 5, "OBS: NOTA"},
          {1, 31, 76, peso(soma(1, 16))},
          {1, 31, 97, "    136,00"},
          {1, 44, 39, QString("DOURADOS").rightJustified(24) + ","}}},
        {"kzdbeef guide, ColunaBase 0: nine lines from 15",
         "ex_impressao_guia_transito_avulso_kzdbeef",
         impressao_guia_transito_avulso_kzdbeef,
         10,
         "",
         2,
         {{0, 15, 8, item(1)},
          {0, 23, 8, item(9)},
          {0, 23, 125, "CONTINUA..."},
          {0, 25, 25, "500"},
          {1, 15, 8, item(10)},
          {1, 16, 8, rep('*', 128)},
          {1, 23, 8, rep('*', 128)},
          {1, 24, 8, " "}}},
        {"kzdbeef guide, ColunaBase 5: twelve lines from 16",
         "ex_impressao_guia_transito_avulso_kzdbeef",
         impressao_guia_transito_avulso_kzdbeef,
         10,
         "",
         1,
         {{0, 16, 8, item(1)},
          {0, 25, 8, item(10)},
          {0, 27, 8, rep('*', 128)},
          {0, 29, 32, "500"},
          {0, 49, 134, hojeAno().right(2)}},
         1,
         false,
         "5"},
        {"kzdbeef certificate",
         "ex_impressao_certificado_sanitario_avulso_kzdbeef",
         impressao_certificado_sanitario_avulso_kzdbeef,
         11,
         "",
         2,
         {{0, 23, 125, "CONTINUA..."}, {0, 24, 20, "500"}, {1, 14, 5, item(11)}, {1, 24, 78, peso(110)}}},
        {"wqv certificate",
         "ex_impressao_certificado_sanitario_wqv_alimentos",
         impressao_certificado_sanitario_wqv_alimentos,
         11,
         "NOTA",
         2,
         {{0, 12, 7, item(1)}, {0, 22, 7, item(11)}, {0, 25, 125, "CONTINUA..."}, {1, 12, 7, "OBS: NOTA"}, {1, 24, 25, "500"}}},
        {"wqv guide",
         "ex_impressao_guia_transito_wqv_alimentos",
         impressao_guia_transito_wqv_alimentos,
         2,
         "",
         1,
         {{0, 12, 13, item(1)},
          {0, 14, 13, rep('*', 125)},
          {0, 24, 33, "500"},
          {0, 33, 38, QString("DOURADOS").rightJustified(24)}}},
        {"dostrel guide",
         "ex_ImpressaoGuiaTransitoDostrel",
         ImpressaoGuiaTransitoDostrel,
         10,
         "NOTA",
         2,
         {{0, 15, 4, item(1)},
          {0, 24, 139, "CONTINUA..."},
          {0, 26, 18, "500"},
          {1, 15, 4, "OBS: NOTA"},
          {1, 36, 129, hojeAno().right(2)}}},
        {"dostrel certificate, edible",
         "ex_impressao_certificado_sanitario_dostrel",
         impressao_certificado_sanitario_dostrel,
         1,
         "",
         1,
         {{0, 15, 4, item(1)},
          {0, 15, 72, peso(10)},
          {0, 16, 4, rep('*', 132)},
          {0, 25, 22, "500"},
          {0, 25, 72, peso(10)},
          {0, 27, 33, "DOURADOS - MS"},
          {0, 28, 33, "MARCA1"},
          {0, 33, 71, "03"},
          {0, 35, 130, hojeAno().right(2)}}},
        {"dostrel certificate, COMESTIVEL 0: one row lower",
         "ex_impressao_certificado_sanitario_dostrel",
         impressao_certificado_sanitario_dostrel,
         1,
         "",
         1,
         {{0, 12, 4, item(1)},
          {0, 12, 76, peso(10)},
          {0, 23, 4, rep('*', 132)},
          {0, 25, 22, "500"},
          {0, 27, 33, "      "},
          {0, 35, 75, hojeDia()}},
         0},
        {"dostrel certificate, COMESTIVEL 2",
         "ex_impressao_certificado_sanitario_dostrel",
         impressao_certificado_sanitario_dostrel,
         1,
         "",
         1,
         {{0, 24, 22, "500"}, {0, 34, 75, hojeDia()}},
         2},
    };
    verifica(casos);
}

TEST_F(CorpoBloco, KindTBodies)
{
    const char* cambrio = "ex_impressao_certificado_sanitario_cambrio";
    const char* lunavex = "ex_impressao_certificado_sanitario_lunavex";
    const char* tamberi = "ex_impressao_guia_transito_tamberi";
    const Caso casos[] = {
        {"cambrio, no row: no rule",
         cambrio,
         impressao_certificado_sanitario_cambrio,
         0,
         "",
         1,
         {{0, 12, 15, "    "}, {0, 23, 60, "1"}}},
        {"cambrio, one character: nothing of it",
         cambrio,
         impressao_certificado_sanitario_cambrio,
         1,
         "Z",
         1,
         {{0, 12, 15, item(1)}, {0, 13, 15, rep('*', 70)}, {0, 14, 15, " "}}},
        {"cambrio, 400 characters: three chunks",
         cambrio,
         impressao_certificado_sanitario_cambrio,
         1,
         k400,
         1,
         {{0, 14, 15, k400.mid(0, 126)}, {0, 15, 15, k400.mid(126, 126)}, {0, 16, 15, k400.mid(252, 126)}, {0, 17, 15, " "}}},
        {"cambrio, 253 characters: the third chunk keeps character 253",
         cambrio,
         impressao_certificado_sanitario_cambrio,
         1,
         k253,
         1,
         {{0, 15, 15, k253.mid(126, 126)}, {0, 16, 15, k253.right(1)}}},
        {"cambrio, METODO_C",
         cambrio,
         impressao_certificado_sanitario_cambrio,
         11,
         "",
         2,
         {{0, 13, 5, item(1)},
          {0, 22, 5, item(10)},
          {0, 22, 115, "CONTINUA..."},
          {0, 23, 24, "500"},
          {1, 13, 5, item(11)},
          {1, 23, 66, peso(110)}},
         1,
         true},
        {"lunavex, exactly 12 rows",
         lunavex,
         impressao_certificado_sanitario_lunavex,
         12,
         "",
         1,
         {{0, 22, 9, item(12)}, {0, 23, 9, " "}, {0, 24, 76, peso(soma(1, 12))}, {0, 34, 126, hojeAno().right(2)}}},
        {"lunavex, 12 rows and a memo",
         lunavex,
         impressao_certificado_sanitario_lunavex,
         12,
         "NOTA",
         2,
         {{0, 22, 124, "CONTINUA..."}, {1, 11, 9, "NOTA"}, {1, 12, 9, " "}, {1, 24, 76, peso(0)}}},
        {"lunavex, 13 rows",
         lunavex,
         impressao_certificado_sanitario_lunavex,
         13,
         "",
         2,
         {{1, 11, 9, item(13)},
          {1, 12, 9, rep('*', 73)},
          {1, 24, 76, peso(130)},
          {1, 26, 86, "FRIGORIFICO 1"},
          {1, 28, 86, "FRIGORIFICO 1"}}},
        {"lunavexnorte",
         "ex_impressao_certificado_sanitario_lunavexnorte",
         impressao_certificado_sanitario_lunavexnorte,
         1,
         "",
         1,
         {{0, 24, 76, "      "}, {0, 26, 86, "VALDRINENSE DISTRIBUIDORA LTDA"}, {0, 28, 86, "FRIGORIFICO 1"}}},
        {"varmok",
         "ex_impressao_certificado_sanitario_varmok",
         impressao_certificado_sanitario_varmok,
         11,
         "",
         2,
         {{0, 14, 6, item(1)},
          {0, 23, 124, "CONTINUA..."},
          {0, 24, 110, "Temp.: 0 GRAUS"},
          {1, 15, 6, rep('*', 73)},
          {1, 27, 35, "MARCA1"},
          {1, 34, 55, "DOURADOS,"}}},
        {"tamberi, exactly 10 items",
         tamberi,
         impressao_guia_transito_tamberi,
         10,
         "",
         1,
         {{0, 14, 5, item(1)}, {0, 23, 5, item(10)}, {0, 24, 25, "500"}}},
        {"tamberi, 10 items and a memo",
         tamberi,
         impressao_guia_transito_tamberi,
         10,
         "NOTA",
         2,
         {{0, 23, 60, "CONTINUA..."}, {1, 14, 5, "  "}, {1, 14, 12, "NOTA"}, {1, 24, 71, peso(soma(1, 10))}}},
        {"tamberi, 3 items and 300 characters",
         tamberi,
         impressao_guia_transito_tamberi,
         3,
         k300,
         1,
         {{0, 17, 5, rep('*', 74)},
          {0, 18, 12, k300.mid(0, 119)},
          {0, 19, 12, k300.mid(119, 119)},
          {0, 20, 12, k300.mid(238)},
          {0, 35, 73, "15"},
          {0, 35, 96, "Dezembro"},
          {0, 35, 121, "2026"}}},
        {"selvino",
         "ex_impressaoGuiaTransitoSelvino",
         impressaoGuiaTransitoSelvino,
         1,
         "",
         1,
         {{0, 12, 15, item(1)}, {0, 13, 15, rep('*', 70)}, {0, 23, 32, "500"}}},
        {"selvino, METODO_C",
         "ex_impressaoGuiaTransitoSelvino",
         impressaoGuiaTransitoSelvino,
         1,
         "",
         1,
         {{0, 11, 10, item(1)}, {0, 23, 25, "500"}, {0, 32, 25, QString("DOURADOS").rightJustified(24) + ","}},
         1,
         true},
        {"selvino_marivel",
         "ex_impressao_guia_transito_selvino_marivel",
         impressao_guia_transito_selvino_marivel,
         13,
         "NOTA",
         2,
         {{0, 11, 2, item(1)},
          {0, 22, 120, "CONTINUA..."},
          {0, 24, 20, "500"},
          {1, 11, 2, item(13)},
          {1, 12, 3, rep('*', 70)},
          {1, 13, 10, "NOTA"},
          {1, 24, 68, peso(130)}}},
        {"serquim",
         "ex_impressao_certificado_sanitario_serquim",
         impressao_certificado_sanitario_serquim,
         11,
         "",
         2,
         {{0, 12, 4, item(1)},
          {0, 12, 55, QString("10,000").rightJustified(10)},
          {0, 22, 4, "CONTINUA..."},
          {0, 27, 17, "SERQUIM - SIF 771"},
          {0, 30, 24, "   "},
          {0, 32, 55, "3"},
          {1, 13, 3, rep('*', 90)}}},
    };
    verifica(casos);
}

}  // namespace
}  // namespace certificates_test
