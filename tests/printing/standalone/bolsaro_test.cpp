// The twin standalone forms of bolsaro and ternova: each twin's cells, the 20-line body, the
// additional observations, the freight box, the hand-over of company 3 to pelvo's form and what a
// run records.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

namespace standalone_test {
namespace {

using tavro::ui::Button;
using Rotina = void (*)(QObject*, TRDprint*);

struct Gemea {
    const char* nome;
    Rotina rotina;
    int linhaItem;       // the first item line
    int linhaAdicional;  // the first additional-observation line
};
const Gemea kGemeas[] = {
    {"bolsaro", impressao_nota_avulsa_bolsaro, 35, 79},
    {"ternova", ImpressaoNotaAvulsaTernova, 32, 76},
};

struct Pos {
    int linha, coluna;
};
// One text of the standard note and where each twin prints it.
struct Celula {
    const char* texto;
    Pos bolsaro;
    Pos ternova;
};
const Celula kCelulas[] = {
    {"000500", {4, 106}, {1, 127}},
    {"5.101", {14, 58}, {11, 58}},
    {"77 - CLIENTE UM LTDA", {18, 12}, {15, 12}},
    {"12.345.678/0001-95", {18, 110}, {15, 110}},
    {"15/12/2026", {18, 149}, {15, 149}},
    {"16/12/2026", {20, 149}, {18, 149}},
    {"RUA A 10", {21, 12}, {18, 12}},
    {"CENTRO", {21, 86}, {18, 86}},
    {"88000-000", {21, 120}, {18, 120}},
    {"BRUSQUE", {23, 12}, {20, 12}},
    {"4733330000", {23, 66}, {20, 66}},
    {"SC", {23, 97}, {20, 97}},
    // the bills: number, due date, value, each right-justified to 20
    {"               500-1", {26, 59}, {23, 59}},
    {"          31/01/2027", {28, 59}, {25, 59}},
    {"              100,00", {29, 59}, {26, 59}},
    {"               500-2", {26, 85}, {23, 85}},
    // the first item
    {"    101", {35, 11}, {32, 11}},
    {"PICANHA BOVINA", {35, 20}, {32, 20}},
    {"    002", {35, 79}, {32, 79}},
    {"000", {35, 91}, {32, 91}},
    {"KG", {35, 99}, {32, 99}},
    {" 10,00", {35, 109}, {32, 109}},
    {"    5,0000", {35, 124}, {32, 124}},
    {"    100,00", {35, 145}, {32, 145}},
    {"12,0", {35, 157}, {32, 157}},
    // the second item, then the body observation on the line after it
    {"    102", {36, 11}, {33, 11}},
    {"OBSERVACAO DO CORPO", {37, 20}, {34, 20}},
    // totals
    {"150,00", {61, 141}, {58, 141}},
    {"0,00", {61, 83}, {58, 83}},
    {"0,00", {61, 111}, {58, 111}},
    {"0,00", {64, 52}, {61, 52}},
    {"25,00", {64, 23}, {61, 23}},
    {"175,00", {64, 141}, {61, 141}},
    // carrier and volumes
    {"TRANSPORTES SUL", {68, 12}, {65, 12}},
    {"2", {68, 99}, {65, 102}},
    {"ABC1234", {68, 104}, {65, 107}},
    {"11222333000144", {68, 133}, {65, 133}},
    {"RODOVIA 1", {71, 12}, {67, 12}},
    {"BALNEARIO CAMBORIU DO SUL", {71, 87}, {67, 87}},
    {"SC", {71, 127}, {67, 127}},
    {"999", {71, 133}, {67, 133}},
    {"3", {73, 15}, {70, 15}},
    {"CAIXAS", {73, 28}, {70, 28}},
    {"120,000", {73, 120}, {70, 120}},
    {"100,000", {73, 141}, {70, 141}},
    {"OBSERVACAO ADICIONAL", {79, 12}, {76, 12}},
};

class BolsaroTernova : public StandaloneFixture {
protected:
    // Note 10 of company 1, number 500: two items, two titles, freight paid by the customer.
    Nota padrao()
    {
        Nota n(10);
        n.numero = 500;
        n.itens = {{"PICANHA BOVINA", 100}, {"ALCATRA", 50}};
        n.titulos = {"1-1", "1-2"};
        n.frete = 25;
        n.observacoesCorpo = "OBSERVACAO DO CORPO";
        n.observacoesAdicionais = "OBSERVACAO ADICIONAL";
        return n;
    }
    // The ICMS-group texts of the fixture's notes.
    void observacoesIcms(const QStringList& textos)
    {
        exec("DELETE FROM tavro_ven.item_grupo_icms");
        for (const QString& t : textos)
            observacaoIcms(t);
    }
    // Runs the twin through its set-up; true when it ended with the silent abort.
    bool imprime(const Gemea& g, bool setup = true)
    {
        if (setup)
            expectSetup();
        try {
            g.rotina(tela.get(), tela->RDprint);
        } catch (const EAbort&) {
            return true;
        }
        return false;
    }
    const tavro::report::ReportDocument& documento() { return output.reports.at(0).document; }
};

TEST_F(BolsaroTernova, EachTwinPrintsItsFormsCellsAndRecordsTheNote)
{
    for (const Gemea& g : kGemeas) {
        SCOPED_TRACE(g.nome);
        exec("DELETE FROM tavro_fin.relacionamento_titulo_receber");
        exec("DELETE FROM tavro_fin.titulo_receber");
        exec("DELETE FROM tavro_mat.item_nota_servico");
        exec("DELETE FROM tavro_mat.nota_saida");
        exec("DELETE FROM tavro_mat.nota_saida_sequencia");
        exec("DELETE FROM tavro_fis.empresa");
        output.reports.clear();
        empresa(1, 100);
        nota(padrao());
        seleciona({10});
        EXPECT_FALSE(imprime(g));

        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = documento();
        EXPECT_EQ(d.geometry.lines, 100);
        EXPECT_EQ(d.geometry.columns, 165);
        ASSERT_EQ(d.pages.size(), 1);
        const bool bolsaro = g.rotina == impressao_nota_avulsa_bolsaro;
        for (const Celula& c : kCelulas) {
            const Pos p = bolsaro ? c.bolsaro : c.ternova;
            const QString t = QString::fromUtf8(c.texto);
            EXPECT_EQ(cells(d, 0, p.linha, p.coluna, t.size()), t) << "line " << p.linha << ", column " << p.coluna;
        }
        EXPECT_EQ(cells(d, 0, 6, 108, 2).trimmed(), bolsaro ? "XX" : "");
        EXPECT_EQ(situacao(10), "I");
        EXPECT_EQ(numero(10).toInt(), 500);
        EXPECT_EQ(titulos(10), "500-1,500-2");
        EXPECT_EQ(sequencia(), 500);
        EXPECT_FALSE(database->InTransaction());
    }
}

// 18 one-line items and a body observation of 150 characters make 20 body lines and print; one
// ICMS observation more refuses the note before anything is output or written.
TEST_F(BolsaroTernova, TwentyBodyLinesPrintAndOneMoreRefuses)
{
    for (const Gemea& g : kGemeas) {
        SCOPED_TRACE(g.nome);
        exec("DELETE FROM tavro_mat.item_nota_servico");
        exec("DELETE FROM tavro_mat.nota_saida");
        exec("DELETE FROM tavro_mat.nota_saida_sequencia");
        exec("DELETE FROM tavro_fis.empresa");
        output.reports.clear();
        observacoesIcms({});
        empresa(1, 100);
        Nota n = NotaDe(10, 18);
        n.numero = 300;
        n.observacoesCorpo = QString(133, 'A') + QString(17, 'B');
        nota(n);
        seleciona({10});
        EXPECT_FALSE(imprime(g));
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = documento();
        EXPECT_EQ(cells(d, 0, g.linhaItem + 17, 20, 7), "ITEM 18");
        EXPECT_EQ(cells(d, 0, g.linhaItem + 18, 20, 133), QString(133, 'A'));
        EXPECT_EQ(line(d, 0, g.linhaItem + 19).trimmed(), QString(17, 'B'));
        EXPECT_TRUE(line(d, 0, g.linhaItem + 20).trimmed().isEmpty());
        EXPECT_EQ(situacao(10), "I");

        exec("UPDATE tavro_mat.nota_saida SET situacao = 'G'");
        observacoesIcms({"ICMS DIFERIDO"});
        output.reports.clear();
        expectSetup();
        dialogs.expect("A nota possui mais itens que o permitido!", Button::OK);
        EXPECT_TRUE(imprime(g, false));
        EXPECT_TRUE(output.reports.empty());
        EXPECT_EQ(situacao(10), "G");
    }
}

// Descriptions in slices of 45 (four at most), each a body line; an additional observation of 500
// characters prints its first 420 on six lines of 70; freight 'C' shows "0,00"; a carrier's
// street without a number prints.
TEST_F(BolsaroTernova, LongTextsArePrintedInPieces)
{
    const Gemea& g = kGemeas[0];
    empresa(1, 100);
    Nota n(10);
    n.numero = 300;
    n.itens = {{QString(45, 'A') + QString(45, 'B') + QString(10, 'C'), 10}, {QString(200, 'D'), 10}, {"ULTIMO", 10}};
    n.observacoesAdicionais = QString(500, 'X');
    n.tipoFrete = "C";
    n.frete = 25;
    nota(n);
    exec("UPDATE tavro_ven.transportadora SET numero = NULL");  // a street without a number still prints
    seleciona({10});
    EXPECT_FALSE(imprime(g));
    const auto& d = documento();
    EXPECT_EQ(cells(d, 0, 35, 20, 46), QString(45, 'A') + " ");  // the values follow at 79
    EXPECT_EQ(line(d, 0, 36).trimmed(), QString(45, 'B'));
    EXPECT_EQ(line(d, 0, 37).trimmed(), QString(10, 'C'));
    EXPECT_EQ(cells(d, 0, 38, 20, 45), QString(45, 'D'));
    for (int l = 39; l <= 41; ++l)
        EXPECT_EQ(line(d, 0, l).trimmed(), QString(45, 'D')) << l;
    EXPECT_EQ(cells(d, 0, 42, 20, 6), "ULTIMO");
    for (int l = 79; l <= 84; ++l)
        EXPECT_EQ(line(d, 0, l).trimmed(), QString(70, 'X')) << l;
    EXPECT_TRUE(cells(d, 0, 85, 12, 70).trimmed().isEmpty());
    EXPECT_EQ(cells(d, 0, 64, 23, 4), "0,00");
    EXPECT_EQ(cells(d, 0, 68, 99, 1), "1");
    EXPECT_TRUE(line(d, 0, 43).trimmed().isEmpty());  // no CIF line on this form
    EXPECT_EQ(cells(d, 0, 71, 12, 8), "RODOVIA ");
}

// The tax summary: its header at line 78 and a row a line from 79; the classifications at 85 and 86.
TEST_F(BolsaroTernova, TaxSummaryAndClassifications)
{
    const Gemea& g = kGemeas[0];
    empresa(1, 100);
    Nota n = NotaDe(10, 1);
    n.numero = 300;
    nota(n);
    exec(
        "INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, "
        "codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacoes) VALUES "
        "(10, 1, 1, '5101', 1234.5, 12, 148.14, 'TRIBUTADA'), (10, 1, 1, '5102', 10, 7, 0.7, 'OUTRA')");
    exec(
        "INSERT INTO tavro_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm) "
        "VALUES (7, 'A', '02013000')");
    exec("INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, id_classificacao_fiscal) VALUES (1, 101, 7)");
    seleciona({10});
    EXPECT_FALSE(imprime(g));
    const auto& d = documento();
    EXPECT_EQ(cells(d, 0, 78, 97, 60), "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
    EXPECT_EQ(cells(d, 0, 79, 98, 7), "   5101");
    EXPECT_EQ(cells(d, 0, 79, 105, 11), "   1.234,50");  // right-justified to 12 from 104
    EXPECT_EQ(cells(d, 0, 79, 117, 10), "TRIBUTADA ");
    EXPECT_EQ(cells(d, 0, 79, 135, 12), "      148,14");
    EXPECT_EQ(cells(d, 0, 79, 152, 5), "12,00");
    EXPECT_EQ(cells(d, 0, 80, 98, 7), "   5102");
    EXPECT_EQ(cells(d, 0, 85, 91, 10), "A-02013000");
}

// A selection whose highest company is 3 prints whole on pelvo's form (its print dialog, its
// preview), exactly as pelvo prints it, nothing of the twin's; the run ends with the silent abort.
TEST_F(BolsaroTernova, CompanyThreeIsPrintedByPelvo)
{
    for (const Gemea& g : kGemeas) {
        SCOPED_TRACE(g.nome);
        exec("DELETE FROM tavro_mat.item_nota_servico");
        exec("DELETE FROM tavro_mat.nota_saida");
        exec("DELETE FROM tavro_mat.nota_saida_sequencia");
        exec("DELETE FROM tavro_fis.empresa");
        empresa(1, 100);
        empresa(3, 100);
        Nota a = NotaDe(10, 2);
        a.numero = 200;
        nota(a);
        Nota b = NotaDe(11, 1);
        b.empresa = 3;
        b.numero = 300;
        nota(b);
        seleciona({10, 11});

        output.reports.clear();
        expectPrintDialog();
        impressao_nota_avulsa_pelvo(tela.get(), tela->RDprint);
        ASSERT_EQ(output.reports.size(), 1u);
        const tavro::report::ReportDocument pelvo = documento();
        EXPECT_EQ(situacao(10), "G");  // the preview closed unprinted

        output.reports.clear();
        expectPrintDialog();
        output.onPreview = [] { return true; };
        EXPECT_TRUE(imprime(g, false));
        output.onPreview = nullptr;
        ASSERT_EQ(output.reports.size(), 2u);  // pelvo's preview and its print
        const auto& d = documento();
        EXPECT_EQ(d.geometry.lines, pelvo.geometry.lines);
        ASSERT_EQ(d.pages.size(), pelvo.pages.size());
        for (int p = 0; p < d.pages.size(); ++p)
            for (int l = 1; l <= 100; ++l) {
                if (l != 19) {  // pelvo's time of printing on a following page
                    EXPECT_EQ(line(d, p, l), line(pelvo, p, l)) << "page " << p << ", line " << l;
                }
            }
        EXPECT_TRUE(cells(d, 0, 6, 108, 2).trimmed().isEmpty());  // no "XX" of bolsaro
        EXPECT_EQ(situacao(10), "I");
        EXPECT_EQ(situacao(11), "I");
    }
}

// A cancelled set-up writes nothing; an empty selection outputs nothing; a note printed before
// ('I') is printed and left alone; a key that is no standalone note prints nothing.
TEST_F(BolsaroTernova, WhatARunLeavesAlone)
{
    const Gemea& g = kGemeas[1];
    empresa(1, 100);
    Nota n = padrao();
    nota(n);
    seleciona({10});
    expectSetup(false);
    EXPECT_TRUE(imprime(g, false));
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(titulos(10), "1-1,1-2");

    seleciona({});
    expectSetup();
    EXPECT_FALSE(imprime(g, false));
    EXPECT_TRUE(output.reports.empty());

    seleciona({999});
    expectSetup();
    EXPECT_FALSE(imprime(g, false));
    EXPECT_TRUE(output.reports.empty());

    exec("UPDATE tavro_mat.nota_saida SET situacao = 'I'");
    exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 100");
    seleciona({10});
    EXPECT_FALSE(imprime(g));
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(cells(documento(), 0, 1, 127, 6), "000500");
    EXPECT_EQ(titulos(10), "1-1,1-2");
    EXPECT_EQ(sequencia(), 100);
}

// An older own number leaves the company's last number where it is; a note of a company without a
// sequence row fails the run and nothing of it, or of the note before it, is kept or printed.
TEST_F(BolsaroTernova, RecordingKeepsTheLastNumberAndFailsWhole)
{
    const Gemea& g = kGemeas[0];
    empresa(1, 900);
    nota(padrao());
    seleciona({10});
    EXPECT_FALSE(imprime(g));
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "500-1,500-2");
    EXPECT_EQ(sequencia(), 900);

    exec("UPDATE tavro_mat.nota_saida SET situacao = 'G'");
    exec("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES (2, 'EMPRESA 2', 'SC', '22')");
    Nota b = NotaDe(11, 1);
    b.empresa = 2;
    b.numero = 700;
    nota(b);
    seleciona({10, 11});
    output.reports.clear();
    expectSetup();
    EXPECT_THROW(g.rotina(tela.get(), tela->RDprint), Exception);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(situacao(11), "G");
    EXPECT_EQ(numero(11).toInt(), 700);
    EXPECT_FALSE(database->InTransaction());
}

}  // namespace
}  // namespace standalone_test
