// Cambrio's form: one report on the page the host set, the item layout by the IPI parameter, the
// discount block and the observations' line by the item count, the ICMS summary or the freight
// service block, the closing texts, and every note numbered and recorded with its series.

#include "fixture.h"

#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

// The constructor sets up what the layout reads besides the note: the calculation method, the
// sales region and the customer's entity. A test then creates the company, sets its parameters and
// adds notes, in that order.
class Cambrio : public OutboundFixture {
protected:
    Cambrio()
    {
        exec("UPDATE tavro.config_tavro SET calculo_faturamento = 'METODO_C'");
        // The region comes back as " - 4" in the order line of the closing texts.
        exec("UPDATE tavro_fin.cliente SET sequencial_regiao_venda = 4");
        // Under METODO_C the customer's document and address come from its entity.
        exec(
            "INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, cpf_cnpj, rg_inscricao, endereco, bairro, cep, "
            "cidade, uf, fone) VALUES (10, 10, '12345678000195', '123.456.789', 'RUA A, 10', 'CENTRO', '88000-000', "
            "'BRUSQUE', 'SC', '4733330000')");
        // From here on customer 1 is read through entity 10. A test that changes the document or
        // the state has to update the entity too; changing the customer row alone is not enough.
        exec("UPDATE tavro_fin.cliente SET id_entidade = 10 WHERE codigo_cliente = 1");
    }

    // Makes products 11, 12 and so on, named "CORTE 0", "CORTE 1", each worth 100,00 on the form.
    // The order has the same key as the note, and its date is fixed because the closing texts
    // print it.
    void notaCambrio(double sequencial, int produtos, double empresaCodigo = 1)
    {
        Nota n(sequencial);
        n.empresa = empresaCodigo;
        for (int i = 0; i < produtos; ++i)
            n.itens.push_back({double(11 + i), QString("CORTE %1").arg(i)});
        nota(n);
        exec(QString("UPDATE tavro_ven.pedido SET data_pedido = DATE '2026-12-10' WHERE sequencial_pedido = %1").arg(sequencial));
    }

    // The sales parameters the host holds open when it calls the layout.
    void parametros(double empresaCodigo, int ipi, double percentualBase, int imprimeFrete)
    {
        // An UPDATE changes only a row that exists, so empresa has to be called for this company
        // first.
        exec(QString("UPDATE tavro_ven.parametros SET imprime_ipi_nota = %1, percentual_base = %2, imprime_frete_nota = %3 "
                     "WHERE codigo_empresa = %4")
                 .arg(ipi)
                 .arg(percentualBase)
                 .arg(imprimeFrete)
                 .arg(empresaCodigo));
        // An open query keeps showing the rows it has fetched. It is closed and opened again so
        // that the layout sees the new parameters, and the company code has to be set before Open.
        tela->Q_Parametros->Close();
        tela->Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(empresaCodigo);
        tela->Q_Parametros->Open();
    }
};

TEST_F(Cambrio, TheRunPrintsOnTheHostsPageInTheItemLayoutOfTheIpiParameterAndRecordsEachNote)
{
    struct Case {
        const char* name;
        int ipi;
        int totalColumn;  // TOTAL_ITEM
        int stColumn;     // ICMS-ST and IPI totals
    };
    // Parameter 1 gives the layout with the item total at column 127, parameter 0 the one with it
    // at column 147. The ICMS-ST and IPI totals move as well, from 116 to 120.
    const Case cases[] = {{"layout A", 1, 127, 116}, {"layout B", 0, 147, 120}};
    empresa(1, 100);
    double sequencial = 10;
    // First number of the current case. Two notes are printed per case, so the first case expects
    // 101 and 102 and the second 103 and 104.
    int primeiro = 101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parametros(1, c.ipi, 0, 0);
        notaCambrio(sequencial, 2);
        notaCambrio(sequencial + 1, 1);
        // Both notes go into one document with a page each, unlike Brusqal, which makes a report
        // per note.
        const auto& d = imprimeRelatorio(impressao_nota_saida_cambrio, {sequencial, sequencial + 1});
        EXPECT_EQ(d.geometry.lines, 72);
        EXPECT_EQ(d.geometry.columns, 170);
        ASSERT_EQ(d.pages.size(), 2);
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(cells(d, p, 7, 148, 6), QString("%1").arg(primeiro + p, 6, 10, QChar('0')));
            EXPECT_EQ(cells(d, p, 68, 107, 6), QString("%1").arg(primeiro + p, 6, 10, QChar('0')));
        }
        EXPECT_EQ(cells(d, 0, 17, 5, 10), "CLIENTE UM");
        EXPECT_EQ(cells(d, 0, 17, 115, 18), "12.345.678/0001-95");
        EXPECT_EQ(cells(d, 0, 21, 120, 11), "123.456.789");
        EXPECT_EQ(cells(d, 0, 26, 65, 3), "NCM");
        EXPECT_EQ(cells(d, 0, 28, 5, 7), "     11");
        EXPECT_EQ(cells(d, 0, 29, 15, 7), "CORTE 1");
        EXPECT_EQ(cells(d, 0, 28, c.totalColumn, 10), "    100,00");
        EXPECT_EQ(cells(d, 0, 45, c.stColumn, 4), "0,00");
        EXPECT_EQ(cells(d, 0, 47, c.stColumn, 4), "0,00");
        EXPECT_EQ(cells(d, 0, 45, 148, 6), "200,00");
        EXPECT_EQ(cells(d, 0, 54, 34, 6), "CAIXAS");
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(numero(sequencial + i).toInt(), primeiro + i);
            EXPECT_EQ(situacao(sequencial + i), "I");
            EXPECT_EQ(scalar(QString("SELECT serie || especie FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = %1")
                                 .arg(sequencial + i))
                          .toString(),
                      "UNF");
        }
        // The stored last number is that of the second note: 102 after the first case, 104 after
        // the second.
        EXPECT_EQ(sequencia(1), primeiro + 1);
        EXPECT_FALSE(database->InTransaction());
        sequencial += 2;
        primeiro += 2;
    }
}

TEST_F(Cambrio, TheDiscountBlockAndTheObservationsStandWhereTheItemCountPutsThem)
{
    struct Case {
        int itens;
        bool desconto;
        int subtotal;    // line of "SUBTOTAL" (0: no block)
        int observacao;  // line of the body observation
        const char* total;
    };
    const Case cases[] = {
        {9, true, 35, 39, "    900,00"},  {9, false, 0, 39, ""},
        {10, false, 0, 38, ""},           {10, true, 38, 41, "  1.000,00"},
        {11, true, 36, 39, "  1.100,00"}, {13, true, 37, 41, "  1.300,00"},
        {13, false, 0, 41, ""},
    };
    empresa(1, 100);
    // IPI parameter 0 selects the layout whose item total is at column 147, the column in which
    // the block's amounts are checked below.
    parametros(1, 0, -1, 0);
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.itens << " items, discount " << c.desconto);
        notaCambrio(sequencial, c.itens);
        exec(QString("UPDATE tavro_mat.nota_saida SET observacoes_corpo = 'TEXTO DO CORPO' WHERE sequencial_nota_saida = %1")
                 .arg(sequencial));
        if (c.desconto)
            exec(QString("UPDATE tavro_ven.pedido SET desconto_promocional = 5 WHERE sequencial_pedido = %1").arg(sequencial));
        const auto& d = imprimeRelatorio(impressao_nota_saida_cambrio, {sequencial});
        // Items and the block share lines (the form's own overlap): the block's cells clear of the items.
        if (c.subtotal) {
            EXPECT_EQ(cells(d, 0, c.subtotal + 2, 147, 17), ".................");
            if (c.subtotal + 3 > 27 + c.itens) {
                EXPECT_EQ(cells(d, 0, c.subtotal + 3, 121, 19), "VALOR TOTAL......: ");
            }
            EXPECT_EQ(cells(d, 0, c.subtotal + 3, 147, 10), c.total);
        } else {
            // Without a discount the label must be absent from the whole range of lines the block
            // could reach.
            for (int l = 35; l <= 41; ++l)
                EXPECT_FALSE(line(d, 0, l).contains("VALOR TOTAL")) << l;
        }
        if (c.itens == 10 && c.desconto) {
            EXPECT_EQ(cells(d, 0, 38, 121, 19), "SUBTOTAL.........: ");
            EXPECT_EQ(cells(d, 0, 38, 147, 10), "  1.000,00");
            EXPECT_EQ(cells(d, 0, 39, 121, 18), "DESCONTO (5,00%) :");
            EXPECT_EQ(cells(d, 0, 39, 147, 10), "     50,00");
        }
        EXPECT_EQ(cells(d, 0, c.observacao, 9, 14), "TEXTO DO CORPO");
        // No ICMS block with a negative base percentage: the closing texts follow the observation.
        EXPECT_EQ(cells(d, 0, c.observacao + 2, 10, 15), "FAVOR DEVOLVER ");
        // The order number is the note's key plus 7000, so note 10 prints "Pedido No. - 7010". Six
        // blanks, the region and the order date follow, 41 characters in all.
        EXPECT_EQ(cells(d, 0, c.observacao + 3, 10, 41), QString("Pedido No. - %1"
                                                                 "      "
                                                                 " - 4"
                                                                 " "
                                                                 " - 10/12/2026")
                                                             .arg(sequencial + 7000));
        sequencial += 1;
    }
}

// The base percentage chooses the block: 0 gives the ICMS summary, 10 the freight service. "FAVOR
// DEVOLVER" ends each list because the closing texts move with the length of the block.
TEST_F(Cambrio, TheIcmsBlockIsTheSummaryOrTheFreightService)
{
    empresa(1, 100);
    // The freight price row gives the 12% rate for the customer's city.
    exec(
        "INSERT INTO tavro_ven.preco_frete (codigo_empresa, cidade, uf, frete, aliquota_icms) VALUES (1, 'BRUSQUE', 'SC', 1, 12)");
    struct Case {
        const char* name;
        double percentualBase;
        int imprimeFrete;
        int serosa;
        const char* clienteUf;
        const char* tipoFreteLista;
        std::vector<QString> linhas;  // from line 57, column 10
    };
    // Net of freight the base is 200 - 50 = 150,00 with 18,00 of ICMS at 12%, and the freight gets
    // its own line, 50,00 and 6,00. As a service to another state, 10% of the 50,00 freight gives
    // a base of 5,00, and 12% of that the 0,60 to be withheld.
    const Case cases[] = {
        {"summary, gross",
         0,
         0,
         0,
         "SC",
         "C",
         {"Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota",
          "   5101"
          "  "
          "      200,00"
          " "
          "VENDA                 "
          "   "
          "       24,00"
          "     "
          "12,00",
          "FAVOR DEVOLVER"}},
        {"summary net of freight",
         0,
         1,
         0,
         "SC",
         "C",
         {"Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota",
          "   5101"
          "  "
          "      150,00"
          " "
          "VENDA                 "
          "   "
          "       18,00"
          "     "
          "12,00",
          "Base Cálculo FRETE: "
          "    50,00"
          "   "
          "Valor ICMS Frete:"
          "    6,00"
          " Aliq:"
          " "
          "12,00",
          "FAVOR DEVOLVER"}},
        {"freight service, same state",
         10,
         1,
         0,
         "SC",
         "C",
         {"SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)", "VALOR DA PRESTACAO R$               50,00",
          "RESPONSAVEL PELO ICMS - SELVINO EXPORT. DE ALIM. E LOGISTICA LTDA", "FAVOR DEVOLVER"}},
        {"freight service, other state, FOB",
         10,
         1,
         0,
         "PR",
         "F",
         {"SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)", "VALOR DA PRESTACAO R$               50,00",
          "BASE DE CALCULO    R$                5,00", "ICMS A SER RETIDO  R$                0,60", "", "FAVOR DEVOLVER"}},
    };
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parametros(1, 0, c.percentualBase, c.imprimeFrete);
        // The state is kept in three places, the customer, its entity and the freight price. They
        // are changed together so that the price row still matches the customer's city and state.
        exec(QString("UPDATE tavro_fin.cliente SET uf = '%1' WHERE codigo_cliente = 1").arg(c.clienteUf));
        exec(QString("UPDATE tavro_ven.entidade SET uf = '%1' WHERE id_entidade = 10").arg(c.clienteUf));
        exec(QString("UPDATE tavro_ven.preco_frete SET uf = '%1'").arg(c.clienteUf));
        Nota n(sequencial);
        n.frete = 50;
        n.itens = {{11, "CORTE"}, {12, "CORTE"}};
        nota(n);
        // The freight type is written after nota has created the row; an UPDATE before it would
        // change nothing.
        exec(QString("UPDATE tavro_mat.nota_saida SET tipo_frete = '%1' WHERE sequencial_nota_saida = %2")
                 .arg(c.tipoFreteLista)
                 .arg(sequencial));
        // This is the row the summary prints: operation 5101, base 200, rate 12, value 24 and the
        // name VENDA. The net variant takes the freight off these figures.
        exec(QString("INSERT INTO tavro_fis.tributacao_saida VALUES (%1, 1, 1, '5101', 200, 12, 24, 'VENDA')").arg(sequencial));
        const auto& d = imprimeRelatorio(impressao_nota_saida_cambrio, {sequencial});
        // Each expected text sets how many characters are read from column 10 on, so only that
        // part of the line is compared.
        for (std::size_t i = 0; i < c.linhas.size(); ++i)
            EXPECT_EQ(cells(d, 0, 57 + int(i), 10, int(c.linhas[i].size())), c.linhas[i]) << "line " << 57 + i;
        sequencial += 1;
    }
}

TEST_F(Cambrio, FirmRulesOfTheTail)
{
    empresa(1, 100);  // the session's company, whose parameters the tail reads
    parametros(1, 0, -1, 0);
    // Each company has its own last number, so the two notes of this one run are expected to
    // become 301 and 601.
    empresa(6, 300);
    empresa(60, 600);
    exec("UPDATE tavro_fis.empresa SET ramo_atividade = 'SOAP' WHERE codigo_empresa = 6");
    parametros(6, 0, -1, 0);
    notaCambrio(10, 1, 6);
    // A volume kind of blanks only must print as "DIVERSOS". The substitution base of 30 puts
    // ICMS-ST on the note, which matters for the own ICMS checked below.
    exec("UPDATE tavro_mat.nota_saida SET especie_volumes = '   ', base_icms_substituicao = 30 WHERE sequencial_nota_saida = 10");
    // The text line of company 6 prints this base, 80,00, while the totals still show the ICMS of
    // the product itself, 12% of 100,00 = 12,00.
    exec("INSERT INTO tavro_fis.tributacao_saida VALUES (10, 1, 1, '5101', 80, 12, 9.6, 'VENDA')");
    // The counterpart for company 60: it also has a substitution base, but its line of business
    // was not set to "SOAP", so both its own ICMS base and value print as zero.
    notaCambrio(11, 1, 60);
    exec("UPDATE tavro_mat.nota_saida SET base_icms_substituicao = 30 WHERE sequencial_nota_saida = 11");
    // With kind "F" the registration prints as ISENTO although the entity still holds one. The
    // document is changed on the entity because it is read from there.
    exec("UPDATE tavro_fin.cliente SET tipo_pessoa = 'F' WHERE codigo_cliente = 1");
    exec("UPDATE tavro_ven.entidade SET cpf_cnpj = '12345678901' WHERE id_entidade = 10");
    const auto& d = imprimeRelatorio(impressao_nota_saida_cambrio, {10, 11});
    ASSERT_EQ(d.pages.size(), 2);
    // Company 6 ("SOAP"): its ICMS base, the legal text, ICMS-ST with zero own ICMS.
    EXPECT_EQ(cells(d, 0, 40, 10, 19), "BASE ICMS(R$ 80,00)");
    EXPECT_EQ(cells(d, 0, 41, 10, 14), "O DESTINATARIO");
    EXPECT_EQ(cells(d, 0, 43, 10, 9), "DO RICMS.");
    EXPECT_EQ(cells(d, 0, 44, 10, 14), "FAVOR DEVOLVER");
    EXPECT_EQ(cells(d, 0, 45, 10, 17), "Pedido No. - 7010");  // the texts run on into the totals
    EXPECT_EQ(cells(d, 0, 45, 60, 5), "12,00");               // SOAP: the ICMS-ST rule does not apply
    EXPECT_EQ(cells(d, 0, 45, 85, 5), "30,00");
    EXPECT_EQ(cells(d, 0, 54, 34, 8), "DIVERSOS");
    EXPECT_EQ(cells(d, 0, 21, 120, 6), "ISENTO");
    EXPECT_EQ(cells(d, 0, 17, 115, 14), "123.456.789-01");  // the eleven-character pattern for "F"
    // Company 6 leaves this line empty; on the page of company 60 the same line holds the order
    // number.
    EXPECT_EQ(line(d, 0, 69), "");
    // Company 60: the order number beside the stub.
    EXPECT_EQ(cells(d, 1, 69, 115, 17), "Pedido No. - 7011");
    EXPECT_EQ(cells(d, 1, 68, 107, 6), "000601");
    // The two blanks after the amount are part of the check: they show that the figure ends there.
    EXPECT_EQ(cells(d, 1, 45, 26, 6), "0,00  ");  // ICMS-ST of a company not "SOAP": no own ICMS
    EXPECT_EQ(cells(d, 1, 45, 60, 6), "0,00  ");
    EXPECT_EQ(cells(d, 0, 68, 107, 6), "000301");
}

// A cancelled setup makes this layout return normally, where Brusqal leaves through EAbort. The
// layout is called directly because no report comes out of the run.
TEST_F(Cambrio, TheCancelledPrintDialogTakesNoNumber)
{
    empresa(1, 100);
    notaCambrio(10, 1);
    seleciona({10});
    expectSetup(false);
    impressao_nota_saida_cambrio(&referencia);
    // Confirms that the setup was really asked for; otherwise a run that did nothing at all would
    // pass the checks below.
    dialogs.verify();
    EXPECT_TRUE(output.reports.empty());
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_TRUE(numero(10).isNull());
    EXPECT_EQ(sequencia(1), 100);
}

}  // namespace
}  // namespace outbound_test
