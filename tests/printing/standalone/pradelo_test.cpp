// Pradelo's forms: pradelo itself, quirana (its company 3) and agrimo (its company 7). The pages
// carried over on each, the product observations and declaration, the service area and withheld
// taxes, the hand-over by company, and the numbers taken from the company's sequence.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

#include <QSqlQuery>

namespace standalone_test {
namespace {

using tavro::report::ReportDocument;

// The attributes of the text placed at the cell (-1: none starts there).
int Atributos(const ReportDocument& d, int pagina, int linha, int coluna)
{
    for (const auto& p : d.pages.at(pagina).placements)
        if (p.line == linha && p.column == coluna)
            return p.attributes;
    return -1;
}

class Pradelo : public StandaloneFixture {
protected:
    // Prints the selection on pradelo's export, the set-up confirmed.
    const ReportDocument& imprime(const QList<double>& chaves,
                                  void (*layout)(QObject*, TRDprint*) = impressao_nota_avulsa_pradelo)
    {
        seleciona(chaves);
        output.reports.clear();
        expectSetup();
        layout(tela.get(), tela->RDprint);
        EXPECT_EQ(output.reports.size(), 1u);
        return output.reports.at(0).document;
    }
    // A product with an observation, of a batch-controlled material when lote.
    void produto(int codigo, const QString& observacao, bool lote)
    {
        exec(QString("INSERT INTO tavro_mat.material (codigo_material, utiliza_lote_validade) VALUES (%1, '%2')")
                 .arg(codigo)
                 .arg(lote ? "S" : "N"));
        exec(QString("INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, observacao) "
                     "VALUES (%1, %1, 'PRODUTO', %1, '%2')")
                 .arg(codigo)
                 .arg(observacao));
    }
    static QString total(int n) { return QString::number(5 * n * (n + 1)) + ",00"; }
    static QString milhar(int n)
    {
        const int v = 5 * n * (n + 1);
        return v >= 1000 ? QString("%1.%2,00").arg(v / 1000).arg(v % 1000, 3, 10, QLatin1Char('0')) : total(n);
    }
};

// ----- pradelo

// 13 items fill the first page; the 14th carries over: the carry line on row 35, the fills, the
// number at the foot, the header with the number, the follow-up on row 22 and item 14 on row 23.
TEST_F(Pradelo, PradeloCarriesOverAfterThirteenLines)
{
    struct Caso {
        int itens;
        int paginas;
    };
    for (const Caso& caso : {Caso{13, 1}, Caso{14, 2}}) {
        SCOPED_TRACE(caso.itens);
        const double s = caso.itens;
        empresa(s, 100);
        Nota n = NotaDe(s, caso.itens);
        n.empresa = s;
        nota(n);
        const auto& d = imprime({s});
        ASSERT_EQ(d.pages.size(), caso.paginas);
        EXPECT_EQ(d.geometry.lines, 66);
        EXPECT_EQ(d.geometry.columns, 166);
        EXPECT_EQ(cells(d, 0, 22, 7, 6), "ITEM 1");
        EXPECT_EQ(cells(d, 0, 22, 1, 5), "  101");
        EXPECT_EQ(cells(d, 0, 34, 7, 7), "ITEM 13");
        EXPECT_EQ(cells(d, 0, 2, 63, 2), "XX");
        EXPECT_EQ(numero(s).toInt(), 101);
        if (caso.paginas == 1) {
            // a single page shows the number nowhere
            EXPECT_TRUE(line(d, 0, 63).trimmed().isEmpty());
            EXPECT_EQ(line(d, 0, 2).trimmed(), "XX");
            EXPECT_TRUE(line(d, 0, 35).trimmed().isEmpty());
            EXPECT_EQ(cells(d, 0, 42, 82, 8), milhar(13));
            continue;
        }
        EXPECT_EQ(cells(d, 0, 35, 28, 29), "A TRANSPORTAR....    " + milhar(13));
        EXPECT_EQ(cells(d, 0, 42, 8, 6), "******");
        EXPECT_EQ(cells(d, 0, 51, 85, 7), "*******");
        EXPECT_EQ(cells(d, 0, 63, 5, 4), "101");
        EXPECT_EQ(cells(d, 1, 2, 86, 6), "000101");
        EXPECT_EQ(cells(d, 1, 7, 1, 25), "5101-VENDA DE PRODUCAO DO");
        EXPECT_TRUE(cells(d, 1, 14, 63, 20).trimmed().isEmpty());  // no registration
        EXPECT_EQ(cells(d, 1, 22, 1, 28), "DE TRANSPORTE ..... " + milhar(13));
        EXPECT_EQ(cells(d, 1, 23, 7, 7), "ITEM 14");
        EXPECT_EQ(cells(d, 1, 42, 82, 8), milhar(14));
        EXPECT_TRUE(line(d, 1, 63).trimmed().isEmpty());
    }
}

// The header, four titles of five (renumbered with the note), the item's cells, the totals and
// the carrier as the form places them.
TEST_F(Pradelo, PradeloHeaderTitlesAndTotals)
{
    empresa(1, 4566);
    Nota n = NotaDe(10, 1);
    n.titulos = {"123-1", "123-2", "123-3", "123-4", "123-5"};
    n.observacoesCorpo = QString(90, 'B') + "C";
    n.observacoesAdicionais = QString(43, 'Y');
    nota(n);
    const auto& d = imprime({10});
    EXPECT_EQ(titulos(10), "4567-1,4567-2,4567-3,4567-4,4567-5");
    EXPECT_EQ(cells(d, 0, 7, 1, 25), "VENDA DE PRODUCAO DO ESTA");
    EXPECT_EQ(cells(d, 0, 7, 33, 4), "5101");
    EXPECT_EQ(cells(d, 0, 10, 2, 15), "CLIENTE UM LTDA");
    EXPECT_EQ(cells(d, 0, 10, 63, 18), "12.345.678/0001-95");
    EXPECT_EQ(cells(d, 0, 10, 86, 10), "15/12/2026");
    EXPECT_EQ(cells(d, 0, 12, 2, 8), "RUA A 10");
    EXPECT_EQ(cells(d, 0, 14, 59, 2), "SC");
    EXPECT_EQ(cells(d, 0, 17, 2, 6), "4567-1");
    EXPECT_EQ(cells(d, 0, 18, 2, 6), "4567-2");
    EXPECT_EQ(cells(d, 0, 17, 50, 6), "4567-3");
    EXPECT_EQ(cells(d, 0, 18, 50, 6), "4567-4");
    EXPECT_EQ(cells(d, 0, 17, 31, 15), "         100,00");
    EXPECT_EQ(cells(d, 0, 18, 78, 15), "         100,00");
    EXPECT_FALSE(output.reports.at(0).document.pages.at(0).placements.isEmpty());
    for (int r = 1; r <= 66; ++r)
        EXPECT_FALSE(line(d, 0, r).contains("4567-5")) << r;
    // unit KG at 52, the quantity from 53 over it
    EXPECT_EQ(cells(d, 0, 22, 48, 12), "000 KG   002");
    EXPECT_EQ(cells(d, 0, 22, 79, 10), "     10,00");
    EXPECT_EQ(cells(d, 0, 22, 94, 2), "12");
    EXPECT_EQ(cells(d, 0, 36, 7, 90), QString(90, 'B'));
    EXPECT_EQ(cells(d, 0, 37, 7, 1), "C");
    EXPECT_EQ(cells(d, 0, 42, 50, 4), "0,00");
    EXPECT_EQ(cells(d, 0, 44, 24, 4), "0,00");
    EXPECT_EQ(cells(d, 0, 47, 4, 15), "TRANSPORTES SUL");
    EXPECT_EQ(cells(d, 0, 47, 58, 1), "2");
    EXPECT_EQ(cells(d, 0, 51, 72, 7), "120,000");
    EXPECT_EQ(cells(d, 0, 54, 1, 42), QString(42, 'Y'));
    EXPECT_EQ(Atributos(d, 0, 54, 1), 32);
    EXPECT_EQ(cells(d, 0, 55, 1, 1), "Y");
}

// An item's observation: its lines under the item (attribute 64), counted in the page's lines;
// a batch-controlled one puts the declaration in place of the additional observations.
TEST_F(Pradelo, PradeloObservationsAndTheDeclaration)
{
    empresa(1, 100);
    exec("UPDATE tavro.config_tavro SET linha_devolucao_embalagem = 'RUA DAS EMBALAGENS 1 - FONE 4733330000'");
    produto(101, QString(55, 'O') + "P", false);
    produto(201, "LOTE E VALIDADE", true);
    Nota a = NotaDe(10, 12);
    a.observacoesAdicionais = "ADICIONAIS";
    nota(a);
    const auto& d = imprime({10});
    EXPECT_EQ(cells(d, 0, 23, 7, 55), QString(55, 'O'));
    EXPECT_EQ(Atributos(d, 0, 23, 7), 64);
    EXPECT_EQ(cells(d, 0, 24, 7, 2), "P");
    EXPECT_EQ(cells(d, 0, 25, 7, 6), "ITEM 2");
    // 12 items and 2 observation lines are 14 lines: carried over after item 11
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(cells(d, 0, 34, 7, 7), "ITEM 11");
    EXPECT_TRUE(cells(d, 0, 35, 28, 13).startsWith("A TRANSPORTAR"));
    EXPECT_EQ(cells(d, 1, 23, 7, 7), "ITEM 12");
    EXPECT_EQ(cells(d, 1, 54, 1, 10), "ADICIONAIS");

    Nota b(20);
    b.empresa = 1;
    b.itens = {{"ADUBO"}};
    b.observacoesAdicionais = "NAO SAI";
    exec("INSERT INTO tavro.clausula_in (numero, chave) VALUES (0, 9)");
    nota(b);
    exec("UPDATE tavro_mat.item_nota_servico SET codigo_produto = 201 WHERE sequencial_nota_saida = 20");
    const auto& e = imprime({20});
    EXPECT_EQ(cells(e, 0, 23, 7, 15), "LOTE E VALIDADE");
    const QString t = QString::fromUtf8(
        "Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar "
        "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor."
        "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:"
        "RUA DAS EMBALAGENS 1 - FONE 4733330000");
    EXPECT_EQ(Atributos(e, 0, 54, 2), 64);
    EXPECT_EQ(cells(e, 0, 54, 2, 60), t.left(60));
    EXPECT_EQ(cells(e, 0, 55, 2, 61), " " + t.mid(60, 60));  // each line from the same column
    EXPECT_EQ(cells(e, 0, 59, 3, 60), t.mid(300, 60));
    EXPECT_FALSE(line(e, 0, 54).contains("NAO SAI"));
}

// ----- hand-over by company

// The highest company of the selection decides: 3 goes to quirana, 7 to agrimo, whole; pradelo
// itself prints nothing and ends with the silent abort.
TEST_F(Pradelo, HandsCompaniesThreeAndSevenOver)
{
    for (double e : {1, 3, 4, 7})
        empresa(e, 100 * e);
    struct Caso {
        QList<double> notas;
        int linhaXX;  // quirana's rows stand one above pradelo's; agrimo has no XX
        bool repassa;
    };
    const Caso casos[] = {
        {{3}, 1, true}, {{7}, 0, true}, {{1, 3}, 1, true}, {{3, 7}, 0, true}, {{3, 4}, 2, false},
    };
    double chave = 10;
    for (const Caso& caso : casos) {
        QList<double> chaves;
        for (double e : caso.notas) {
            Nota n = NotaDe(chave, 1);
            n.empresa = e;
            nota(n);
            chaves << chave++;
        }
        SCOPED_TRACE(chaves.first());
        seleciona(chaves);
        output.reports.clear();
        expectSetup();
        if (caso.repassa) {
            EXPECT_THROW(impressao_nota_avulsa_pradelo(tela.get(), tela->RDprint), EAbort);
        } else {
            impressao_nota_avulsa_pradelo(tela.get(), tela->RDprint);
        }
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = output.reports.at(0).document;
        EXPECT_EQ(d.pages.size(), chaves.size());
        if (caso.linhaXX == 0)
            EXPECT_EQ(cells(d, 0, 11, 2, 15), "CLIENTE UM LTDA");  // agrimo's customer row
        else
            EXPECT_EQ(cells(d, 0, caso.linhaXX, 63, 2), "XX");
        for (double k : chaves)
            EXPECT_EQ(situacao(k), "I");
    }
}

// The address lines keep what they have when a part is NULL (Oracle's concatenation): the
// customer's street without its number or the number without the street, no district, the
// carrier's street without its number, on each of the three forms.
TEST_F(Pradelo, AddressLinesWithNullParts)
{
    struct Forma {
        const char* nome;
        void (*layout)(QObject*, TRDprint*);
        int linhaCliente, colunaBairro, linhaTransportadora, colunaTransportadora;
    };
    const Forma formas[] = {{"pradelo", impressao_nota_avulsa_pradelo, 12, 48, 49, 4},
                            {"quirana", impressao_nota_avulsa_quirana, 11, 48, 48, 4},
                            {"agrimo", impressao_nota_avulsa_agrimo, 13, 53, 48, 2}};
    const struct {
        const char* entidade;  // the customer entity's street, number and district
        const char* endereco;
    } casos[] = {{"endereco = 'RUA A', numero = NULL, bairro = NULL", "RUA A     "},
                 {"endereco = NULL, numero = '10', bairro = NULL", " 10       "}};
    exec("UPDATE tavro_ven.transportadora SET numero = NULL");
    double chave = 10;
    for (const Forma& f : formas) {
        for (const auto& c : casos) {
            SCOPED_TRACE(testing::Message() << f.nome << ": " << c.entidade);
            exec(QString("UPDATE tavro_ven.entidade SET %1 WHERE id_entidade = 1").arg(c.entidade));
            empresa(chave, 100);
            Nota n = NotaDe(chave, 1);
            n.empresa = chave;
            nota(n);
            const auto& d = imprime({chave++}, f.layout);
            EXPECT_EQ(cells(d, 0, f.linhaCliente, 2, 10), c.endereco);
            EXPECT_EQ(cells(d, 0, f.linhaCliente, f.colunaBairro, 6), "      ");
            EXPECT_EQ(cells(d, 0, f.linhaTransportadora, f.colunaTransportadora, 10), "RODOVIA   ");
        }
    }
}

// ----- quirana

// Eight products fill a page; a ninth, or a service after them, carries over; five services alone
// reach row 37 and carry over too; a 69-character service takes two rows and the next one stands
// three rows below it.
TEST_F(Pradelo, QuiranaProductsAndServices)
{
    empresa(3, 100);
    struct Caso {
        int produtos;
        QStringList servicos;
        int paginas;
    };
    const Caso casos[] = {
        {8, {}, 1},
        {9, {}, 2},
        {8, {"SERVICO"}, 2},
        {0, {"S1", "S2", "S3", "S4", "S5"}, 2},
        {1, {QString(68, 'A') + "B", "DEPOIS"}, 1},
    };
    double chave = 10;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(chave);
        Nota n = NotaDe(chave, caso.produtos);
        n.empresa = 3;
        for (const QString& s : caso.servicos)
            n.itens.push_back({s, 1, "S"});
        nota(n);
        const auto& d = imprime({chave++}, impressao_nota_avulsa_quirana);
        ASSERT_EQ(d.pages.size(), caso.paginas);
        EXPECT_EQ(cells(d, 0, 1, 63, 2), "XX");
        if (caso.produtos >= 8) {
            EXPECT_EQ(cells(d, 0, 21, 7, 6), "ITEM 1");
            EXPECT_EQ(cells(d, 0, 28, 7, 6), "ITEM 8");
        }
        if (caso.paginas == 1) {
            EXPECT_TRUE(line(d, 0, 62).trimmed().isEmpty());
            EXPECT_FALSE(line(d, 0, 29).contains("TRANSPORTAR"));
        } else {
            const int linha = caso.produtos ? 29 : 21;
            EXPECT_TRUE(cells(d, 0, linha, 28, 21).startsWith("A TRANSPORTAR....    ")) << line(d, 0, linha).toStdString();
            EXPECT_EQ(cells(d, 0, 35, 82, 5), "*****");
            EXPECT_EQ(cells(d, 0, 41, 8, 6), "******");
            const int numero_ = numero(chave - 1).toInt();
            EXPECT_EQ(cells(d, 0, 62, 5, 3), QString::number(numero_));
            EXPECT_EQ(cells(d, 1, 1, 86, 6), QString("%1").arg(numero_, 6, 10, QLatin1Char('0')));
            EXPECT_TRUE(cells(d, 1, 21, 1, 20).startsWith("DE TRANSPORTE ..... "));
        }
        if (caso.produtos == 9) {
            EXPECT_EQ(cells(d, 1, 22, 7, 6), "ITEM 9");
        }
        if (caso.servicos.size() == 1) {
            // carried after the eighth product: the service on the next page, below the follow-up
            EXPECT_EQ(cells(d, 0, 29, 28, 27), "A TRANSPORTAR....    360,00");
            EXPECT_TRUE(line(d, 0, 33).trimmed().isEmpty());
            EXPECT_EQ(cells(d, 1, 35, 2, 7), "SERVICO");
        }
        if (caso.servicos.size() == 5) {
            EXPECT_EQ(cells(d, 0, 33, 2, 2), "S1");
            EXPECT_EQ(cells(d, 0, 37, 2, 2), "S5");
            EXPECT_EQ(cells(d, 1, 38, 82, 4), "5,00");  // services total on the second page
        }
        if (caso.servicos.size() == 2) {
            EXPECT_EQ(cells(d, 0, 33, 2, 68), QString(68, 'A'));
            EXPECT_EQ(cells(d, 0, 34, 2, 1), "B");
            EXPECT_EQ(cells(d, 0, 36, 2, 6), "DEPOIS");
            EXPECT_EQ(cells(d, 0, 38, 82, 4), "2,00");
            EXPECT_EQ(cells(d, 0, 41, 82, 5), "10,00");
        }
    }
}

// The withheld taxes under their heading; the ISS of the items; no heading without them.
TEST_F(Pradelo, QuiranaWithheldTaxes)
{
    empresa(3, 100);
    exec("INSERT INTO tavro_fis.tipo_imposto (codigo_tipo_imposto, descricao) VALUES (1, 'ICMS'), (5, 'PIS'), (6, 'COFINS')");
    Nota n = NotaDe(10, 1);
    n.empresa = 3;
    nota(n);
    exec("UPDATE tavro_mat.item_nota_servico SET iss = 5 WHERE sequencial_nota_saida = 10");
    exec(
        "INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, aliquota, "
        "imposto_debitado) VALUES (10, 1, 1, 12, 1.2), (10, 5, 1, 0.65, 0.04), (10, 5, 1, 0.65, 0.03), (10, 6, 1, 3, 0.3)");
    Nota sem = NotaDe(11, 1);
    sem.empresa = 3;
    nota(sem);
    const auto& d = imprime({10, 11}, impressao_nota_avulsa_quirana);
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(cells(d, 0, 53, 2, 32), "RETENCAO CONFORME LEI 10833/2003");
    EXPECT_EQ(cells(d, 0, 54, 2, 30), "COFINS      3,00%         0,30");
    EXPECT_EQ(cells(d, 0, 55, 2, 30), "PIS         0,65%         0,07");
    EXPECT_TRUE(line(d, 0, 56).trimmed().isEmpty());
    EXPECT_EQ(cells(d, 0, 36, 82, 4), "0,50");
    EXPECT_TRUE(line(d, 1, 53).trimmed().isEmpty());
    EXPECT_EQ(cells(d, 1, 36, 82, 4), "0,00");
}

// ----- agrimo

// 19 items on a page, the 20th carried over (follow-up on row 18 at column 28); the ISS boxes
// "0,00" without an ISS row; the number printed nowhere.
TEST_F(Pradelo, AgrimoCarriesOverAfterNineteenLines)
{
    for (int itens : {19, 20}) {
        SCOPED_TRACE(itens);
        empresa(itens, 99);
        Nota n = NotaDe(itens, itens);
        n.empresa = itens;
        nota(n);
        const auto& d = imprime({double(itens)}, impressao_nota_avulsa_agrimo);
        EXPECT_EQ(numero(itens).toInt(), 100);
        ASSERT_EQ(d.pages.size(), itens == 19 ? 1 : 2);
        EXPECT_EQ(cells(d, 0, 18, 14, 6), "ITEM 1");
        EXPECT_EQ(cells(d, 0, 36, 14, 7), "ITEM 19");
        EXPECT_EQ(cells(d, 0, 18, 81, 10), "     10,00");
        for (int p = 0; p < int(d.pages.size()); ++p)
            for (int r = 1; r <= 66; ++r)
                EXPECT_FALSE(line(d, p, r).contains("100 ") || line(d, p, r).contains("000100")) << p << " " << r;
        const int ultima = int(d.pages.size()) - 1;
        EXPECT_EQ(cells(d, ultima, 43, 6, 4), "0,00");
        EXPECT_EQ(cells(d, ultima, 43, 21, 4), "0,00");
        EXPECT_EQ(cells(d, ultima, 43, 75, 8), milhar(itens));
        if (itens == 20) {
            EXPECT_EQ(cells(d, 0, 37, 28, 29), "A TRANSPORTAR....    " + milhar(19));
            EXPECT_EQ(cells(d, 0, 43, 72, 19), QString(19, '*'));
            EXPECT_EQ(cells(d, 1, 11, 2, 15), "CLIENTE UM LTDA");
            EXPECT_EQ(cells(d, 1, 15, 63, 9), "123456789");
            EXPECT_EQ(cells(d, 1, 18, 28, 28), "DE TRANSPORTE ..... " + milhar(19));
            EXPECT_EQ(cells(d, 1, 19, 14, 7), "ITEM 20");
        }
    }
}

// The ISS row, an observed item's two lines, the additional observations of 41 and 42 characters.
TEST_F(Pradelo, AgrimoIssObservationsAndAdditionalLines)
{
    empresa(7, 1000000 - 1);
    produto(101, QString(55, 'O') + "P", false);
    struct Caso {
        int tamanho;
        int atributo;
    };
    double chave = 10;
    for (const Caso& caso : {Caso{41, 0}, Caso{42, 32}}) {
        Nota n = NotaDe(chave, 2);
        n.empresa = 7;
        n.observacoesAdicionais = QString(caso.tamanho, 'Z');
        nota(n);
        exec(
            QString("INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, "
                    "base_calculo, imposto_debitado) VALUES (%1, 11, 1, 1000, 100)")
                .arg(chave));
        const auto& d = imprime({chave}, impressao_nota_avulsa_agrimo);
        EXPECT_EQ(cells(d, 0, 19, 5, 55), QString(55, 'O'));
        EXPECT_EQ(Atributos(d, 0, 19, 5), 64);
        EXPECT_EQ(cells(d, 0, 20, 5, 1), "P");
        EXPECT_EQ(cells(d, 0, 21, 14, 6), "ITEM 2");
        EXPECT_EQ(cells(d, 0, 43, 6, 8), "1.000,00");
        EXPECT_EQ(cells(d, 0, 43, 21, 6), "100,00");
        EXPECT_EQ(cells(d, 0, 52, 2, caso.tamanho), QString(caso.tamanho, 'Z'));
        EXPECT_EQ(Atributos(d, 0, 52, 2), caso.atributo);
        ++chave;
    }
    // the six-zero rule: 1000000 moves on to 1000001
    EXPECT_EQ(numero(10).toInt(), 1000001);
    EXPECT_EQ(numero(11).toInt(), 1000002);
    EXPECT_EQ(int(sequencia(7)), 1000002);
}

// ----- numbering

// Pradelo numbers under the gate; quirana and agrimo always. The number, the titles, the stored
// state (the property's city's for a property note) and the company's last number are written.
TEST_F(Pradelo, NumberingOfTheThreeForms)
{
    exec("INSERT INTO tavro_fin.cidade (id_cidade, descricao, uf) VALUES (9, 'CHAPECO', 'RS')");
    exec("INSERT INTO tavro_fin.cep (cep, codigo_cidade) VALUES ('89800-000', 9)");
    exec(
        "INSERT INTO tavro_agr.propriedade_rural (id_propriedade_rural, nome, endereco, cep, inscricao_estadual) "
        "VALUES (5, 'SITIO BOM', 'LINHA 3', '89800-000', '2550001')");
    struct Caso {
        const char* nome;
        void (*layout)(QObject*, TRDprint*);
        double empresa;
        int controla;
        double ultimo;
        int esperado;
    };
    const Caso casos[] = {
        {"pradelo", impressao_nota_avulsa_pradelo, 1, 0, 1999999, 2000001},
        {"pradelo controlado", impressao_nota_avulsa_pradelo, 11, 1, 500, 77},
        {"quirana controlado", impressao_nota_avulsa_quirana, 3, 1, 122, 123},
        {"agrimo", impressao_nota_avulsa_agrimo, 7, 0, 4566, 4567},
    };
    double chave = 10;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        empresa(caso.empresa, caso.ultimo);
        controlaFormulario(caso.controla);
        Nota n = NotaDe(chave, 1);
        n.empresa = caso.empresa;
        n.titulos = {"123-2"};
        if (caso.controla && caso.layout == impressao_nota_avulsa_pradelo)
            n.numero = 77;
        nota(n);
        exec(QString("UPDATE tavro_mat.nota_saida SET id_propriedade_rural = 5 WHERE sequencial_nota_saida = %1").arg(chave));
        const auto& d = imprime({chave}, caso.layout);
        EXPECT_EQ(numero(chave).toInt(), caso.esperado);
        EXPECT_EQ(situacao(chave), "I");
        EXPECT_EQ(titulos(chave), QString::number(caso.esperado) + "-2");
        const bool proprio = caso.controla && caso.layout == impressao_nota_avulsa_pradelo;
        EXPECT_EQ(int(sequencia(caso.empresa)), proprio ? int(caso.ultimo) : caso.esperado);
        EXPECT_EQ(scalar(QString("SELECT uf FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = %1").arg(chave)).toString(),
                  proprio ? "" : "RS");
        EXPECT_FALSE(d.pages.isEmpty());
        ++chave;
    }
    // the property's name and address, its postal code's city and state, its registration
    const auto& d = output.reports.at(0).document;
    EXPECT_EQ(cells(d, 0, 13, 2, 7), "LINHA 3");
    EXPECT_EQ(cells(d, 0, 15, 2, 7), "CHAPECO");
    EXPECT_EQ(cells(d, 0, 15, 58, 2), "RS");
}

// A preview shows the numbers the print from its button then takes: after a number a note keeps,
// which the company's last number moves up to, and past a million, which the form skips.
TEST_F(Pradelo, APreviewShowsTheNumbersThePrintTakes)
{
    struct Caso {
        const char* nome;
        double empresa;
        double ultimo;
        double mantido;  // the first note's own number, 0: none
        int primeiro, segundo;
    };
    const Caso casos[] = {
        {"after a kept number", 1, 70010, 93302, 93302, 93303},
        {"past a million", 2, 1999998, 0, 1999999, 2000001},
    };
    double chave = 10;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        empresa(caso.empresa, caso.ultimo);
        const double primeira = chave++, segunda = chave++;
        for (double s : {primeira, segunda}) {
            Nota n = NotaDe(s, 14);
            n.empresa = caso.empresa;
            n.numero = s == primeira ? caso.mantido : 0;
            n.titulos = {"X-1"};
            nota(n);
        }
        seleciona({primeira, segunda});
        output.reports.clear();
        output.onPreview = [] { return true; };
        expectSetup(true, true);
        impressao_nota_avulsa_pradelo(tela.get(), tela->RDprint);
        ASSERT_EQ(output.reports.size(), 2u);
        EXPECT_TRUE(output.reports[0].previewed);
        EXPECT_EQ(numero(primeira).toInt(), caso.primeiro);
        EXPECT_EQ(numero(segunda).toInt(), caso.segundo);
        EXPECT_EQ(cells(output.reports[1].document, 2, 63, 5, 7).trimmed(), QString::number(caso.segundo).right(6));
        EXPECT_EQ(tavro::report::documentText(output.reports[0].document).toStdString(),
                  tavro::report::documentText(output.reports[1].document).toStdString());
    }
}

// A note printed before prints its number and takes no lock, though another workstation holds
// it; a new note waits for it and the run stops with nothing taken; a company without a sequence
// row is refused; a failure after the lock rolls back and releases it.
TEST_F(Pradelo, TheLockAndItsFailures)
{
    empresa(1, 100);
    empresa(2, 0, false);
    Nota impressa = NotaDe(11, 1);
    impressa.numero = 55;
    impressa.situacao = "I";
    nota(impressa);
    nota(NotaDe(10, 1));
    QSqlDatabase outra = fresh.open(QStringLiteral("outra_estacao"));
    QSqlQuery q(outra);
    ASSERT_TRUE(q.exec("BEGIN"));
    ASSERT_TRUE(q.exec("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE"));
    qputenv("TAVRO_LOCK_TIMEOUT", "1");
    tavro::forgetSettingsForTests();
    const auto& d = imprime({11});
    EXPECT_TRUE(line(d, 0, 2).trimmed() == "XX");
    for (auto layout : {impressao_nota_avulsa_pradelo, impressao_nota_avulsa_quirana, impressao_nota_avulsa_agrimo}) {
        seleciona({10});
        expectSetup();
        try {
            layout(tela.get(), tela->RDprint);
            ADD_FAILURE() << "numbered under another workstation's lock";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Outra estação está numerando notas desta empresa; tente novamente.");
        }
    }
    qunsetenv("TAVRO_LOCK_TIMEOUT");
    tavro::forgetSettingsForTests();
    ASSERT_TRUE(q.exec("ROLLBACK"));
    EXPECT_TRUE(numero(10).isNull());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(int(sequencia()), 100);

    // no sequence row: refused, nothing written
    Nota semSequencia = NotaDe(20, 1);
    semSequencia.empresa = 2;
    nota(semSequencia);
    seleciona({20});
    expectSetup();
    EXPECT_THROW(impressao_nota_avulsa_quirana(tela.get(), tela->RDprint), Exception);
    EXPECT_TRUE(numero(20).isNull());
    EXPECT_EQ(situacao(20), "G");

    // a number another note of the company holds: refused after the lock, which is released
    Nota dona = NotaDe(30, 1);
    dona.numero = 101;
    dona.situacao = "I";
    nota(dona);
    seleciona({10});
    expectSetup();
    EXPECT_THROW(impressao_nota_avulsa_agrimo(tela.get(), tela->RDprint), Exception);
    EXPECT_FALSE(database->InTransaction());
    EXPECT_TRUE(numero(10).isNull());
    ASSERT_TRUE(q.exec("BEGIN"));
    EXPECT_TRUE(q.exec("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE NOWAIT"));
    ASSERT_TRUE(q.exec("ROLLBACK"));
}

// A cancelled set-up writes nothing; an empty selection and a key that is not a note print nothing.
TEST_F(Pradelo, CancelAndEmptySelections)
{
    empresa(1, 100);
    nota(NotaDe(10, 1));
    seleciona({10});
    expectSetup(false);
    EXPECT_THROW(impressao_nota_avulsa_pradelo(tela.get(), tela->RDprint), EAbort);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_TRUE(numero(10).isNull());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_FALSE(tela->RDprint->Aberto());
    for (const QList<double>& chaves : {QList<double>{}, QList<double>{999}}) {
        seleciona(chaves);
        expectSetup();
        impressao_nota_avulsa_pradelo(tela.get(), tela->RDprint);
        EXPECT_TRUE(output.reports.empty());
        EXPECT_FALSE(tela->RDprint->Aberto());
    }
    EXPECT_EQ(int(sequencia()), 100);
}

}  // namespace
}  // namespace standalone_test
