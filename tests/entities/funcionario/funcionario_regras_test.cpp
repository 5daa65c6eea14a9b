// The employee row's rules: the new row compared column by column with the defaults' table, the
// employee code and the registration number by rule, the checks before a post one broken at a time,
// the completions written, and the PIS/PASEP and database-user exits.

#include "../partes.h"
#include "funcionario_acesso.h"
#include "funcionario_fixture.h"
#include "../rival.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "platform/ui/dialogs.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

using namespace funcionariotest;
using tavro::ui::MsgKind;

namespace {

// The defaults of a new employee row as the table of the rules gives them: a value ("" for Null)
// and its columns.
struct Padrao {
    const char* valor;
    // The test splits this list at spaces, so a literal that continues on the next line must end
    // with a space. Without it the last name of one line and the first of the next would join into
    // a column that the row does not have.
    const char* colunas;
};
// Values are written the way texto() renders them, so a numeric default of thirty is "30" and not
// "30.0". A column belongs in the entry whose value it defaults to, and changing a default means
// moving its name to another entry.
const Padrao kPadroes[] = {
    {"A", "SITUACAO"},
    {"PR", "TIPO"},
    {"N", "APROVACAO_MODO APROVACAO_ORCAMENTO LIBERACAO_MODO"},
    {"F", "SEXO"},
    {"S", "TIPO_CONTA"},
    {"I", "MODO_EMISSAO_DOCUMENTO_EDOC"},
    {"2", "MODO_ALTERACAO_COMISSAO"},
    {"30", "DIAS_PRIMEIRO_PERIODO"},
    {"6", "PERIODICIDADE_EXAME"},
    {"1",
     "VISUALIZA_PEDIDOS_USUARIO RECEBE_ADIANTAMENTO_SALARIAL RECEBE_HORA_EXTRA CONTRIBUI_CONFEDERATIVA "
     "CONTRIBUI_SINDICAL PERMITE_ALTERAR_DATA_IMPRESSA CANCELAR_ORDEM_COMPRA_GADO CTE_PERMITIR_FATURAR "
     "PERMITE_REABRIR_PEDIDO PERMITE_INCLUIR_AGENTE PERMITE_ALTERAR_KM_NEGOCIADO PERMITE_INF_QTDE_GANCHOS_ROMAN "
     "PERMITE_INF_QTDE_PALLET_ROMAN PERMITE_REABRIR_REQ_PRODUTO PERMITE_GERAR_ROM_TELA_PEDIDO"},
    {"", "TIPO_DEFICIENCIA"},
    {"0",
     "AJUSTAR_LIMITE_CLIENTE VISUALIZAR_TITULO_PAGAR LIBERAR_VENDA LIBERAR_DESCONTO ALTERAR_PARAMETRO_FINANCEIRO "
     "PERMISSAO_ORDEM_COMPRA_GADO LIBERAR_EXPEDICAO VISUALIZAR_PEDIDOS ALTERAR_PEDIDOS ALTERAR_NOTA_SAIDA "
     "DESBLOQUEIO_TABELA_PRECO APROVACAO_PAGAMENTO EXCLUIR_REQUISICAO CANCELAR_LIQUIDACAO VISUALIZAR_REGIOES "
     "VISUALIZAR_TITULO_RECEBER ALTERAR_TITULO LIBERA_TITULO_APROVACAO IMPRIMIR_ETIQUETA_DESOSSA "
     "IMPRIMIR_ETIQUETA_MIUDOS IMPRIMIR_ETIQUETA_TENDAL PESO_MANUAL ALTERAR_LANCAMENTO_CONTABIL LIBERAR_ACERTO "
     "ALTERA_BALANCAO PERMITE_EXPEDICAO_MANUAL ALTERAR_DATA_BASE_LIQUIDACAO APROVACAO_PEDIDO CANCELAR_PEDIDO "
     "PERMITE_ALTERAR_CONTA_CORRENTE VISUALIZA_PESO_CONTA_CORRENTE LIBERAR_BLOQUEIOS VISUALIZA_CRITERIO_EXPEDICAO "
     "ALTERAR_EMPENHO_SOLICIT_COMPRA ALTERAR_REGIAO_VENDA ALTERAR_MOVIMENTO_BANCARIO OBSERVACAO_SIGILOSA "
     "ALTERAR_DISTRIBUICAO VISUALIZA_FRETE_PEDIDO IMPRIMIR_PESAGEM_CARCACA PERMITE_VISUALIZAR_COMISSAO "
     "VISUALIZA_PERC_LIMITE_PEDIDO UTILIZA_PESO_PADRAO IMPRIME_RECEPCAO_PRODUTO ENCERRAR_ORDEM_PRODUCAO "
     "LIBERAR_REQUISICAO_EPI PERMITE_LIBERAR_PES_CARCACA PERMITE_ALTERAR_TARA_PRODUTO PERMITE_DESFAZER_DEV_PEDIDO "
     "VERIFICA_ESTOQUE ENCERRAR_ITEM_EXPEDICAO CASADO_BRASILEIRO POSSUI_ADICIONAL_PERICULOSIDAD "
     "POSSUI_ADICIONAL_INSALUBRIDADE CONTRIBUI_PREVIDENCIA CONTRIBUI_MENSALIDADE VISUALIZA_RASTREABILIDADE "
     "UTILIZA_VALE_TRANSPORTE RECEBE_CESTA_BASICA PERMITE_PESAGEM_DESOSSA_MANUAL DEFICIENTE_FISICO APRENDIZ "
     "CONTRIBUICAO_SINDICAL_ADMISSAO IMPRIMIR_ETIQUETA_EMBUTIDOS PERMITE_DESFAZER_REMESSA_BANC "
     "PERMITE_PESAGEM_QUARTEIO_MAN CARTAO_PONTO_AUTOMATICO ALTERA_PEDIDO_APROVADO IMPRIMIR_ETIQ_INDUSTRIALIZADO "
     "PERMITIR_PESAGEM_DESOSSA_AUT PERMITIR_PESAGEM_RECEPCAO_AUT PERMITE_ESTORNAR_PRODUCAO ALTERAR_VALOR_NOTA "
     "ESTORNAR_PRODUCAO_LEITOR ESTORNAR_PRODUCAO_MANUAL PERMITE_ALTERAR_PRECOS_LOTE PERMITE_ESTORNAR_RECEPCAO "
     "PERMITE_ACOMPANHAR_PESO_ABATE RECEBE_GRATIFICACAO_FUNCAO PERMITE_EXCLUIR_INSTRUCOES "
     "PERMITE_EXCLUIR_OCORRENCIA PERMITE_EXCLUIR_DISTRIB_FIN PESAGEM_DESOSSA_MANUAL PESAGEM_DESOSSA_LEITOR "
     "ALTERAR_VALOR_NEGOCIADO PERMITE_ALTERAR_CONTA_BANCARIO PESAGEM_PRODUTO_MANUAL PERMITE_CLIENTE_DEV_ROMANEIO "
     "PERMITE_ALTERAR_LOTE_IMP_EQTA SOLICITA_SENHA_ALTERA_LOTE ALTERA_TAB_DESCONTO_GADO "
     "LIBERA_CARREGAMENTO_DIVERGENTE PERMITE_EFETIVAR_PRE_CAD_ENTID PERMITE_ENDERECAMENTO_MANUAL "
     "PERMITE_AJUSTE_TOLERANCIA PERMITE_LIBERAR_CARGA_EXP PERMITE_DESATIVAR_COTA PERMITE_REORGANIZAR_SEQ_ABATE "
     "CODBAR_MANUAL_EXPEDICAO CODBAR_MANUAL_DEV_FISICA PERMITE_REIMPRESSAO_ETIQUETAS "
     "PERMITE_FECHAMENTO_FRETE_VENDA VISUALIZA_BENS_PATRIMONIAIS VISUALIZA_BENS_EQUIPAMENTOS "
     "VISUALIZA_BENS_VEICULOS PERMITE_ALTERAR_TABELA_PAUTA ALTERAR_VALOR_DEV_NF_SAIDA PERMITE_BLOQUEAR_PROPRIEDADE "
     "PERMITE_DESATIVAR_VALIDACAO PERMITE_CANCELAR_CALCULO_RH PERMITE_IMP_ETQ_MAN_BRINCO ALTERAR_PROGRAMA_BONUS "
     "PERMITE_PRORROGAR_ENTR_VENC ESTAGIARIO PERCENTUAL_INSALUBRIDADE UTILIZA_VALE_REFEICAO "
     "PERMITE_ALTERAR_REQUISICAO LIBERA_PEDIDO_SEM_SINTEGRA PERMITE_PESOMANUAL_RECEBIMENTO "
     "PERMITE_RECEPCIONAR_ESPECIE PERMITE_ALTERAR_PARAMETROS_NFE PERMITE_OPERACAO_EMISSOR_NFE "
     "PERMITE_ESTORNO_FECH_EXPEDICAO OBRIGA_NUMERO_CAIXA_RECEPCAO REQ_TODOS_PROD_ALMOXARIFADO "
     "PERMITE_BLOQ_MANUAL_CLIENTE PERMITE_ESTORNO_EXPEDICAO PERMITE_BAIXA_CARCACA_MANUAL PERMITE_IMPRESSAO_2_VIA "
     "PERMITE_DESFAZER_FRETE_GADO PERMITE_MONTAR_PALLET_MISTO PERMITE_DIGIT_MANUAL_CRACHA "
     "PERMITE_ALTERAR_DADOS_SEGURO PERM_AJUSTAR_LIMITE_CONGELADO CTE_PERMITIR_LANCAR_DESCONTO "
     "PERMITE_ENCERRAR_ROMANEIO_EXP PERMITE_ENCER_LOTE_ACOMP_ABATE PERMITE_DESATIVAR_PISTOLA_AUT "
     "PERMITE_PREC_FORA_FX_LIBERACAO PERMITE_LIBERAR_PRECO_VENDA PERMITE_BLOQUEAR_ENTIDADE "
     "PERMITE_DESBLOQUEAR_ENTIDADE PERMITE_ALTERAR_ROM_INTEGRADO PERMITE_PESAGEM_FETO_MANUAL"},
};

// Adds two things to the shared fixture: a way to reach a new row through the screen, and a way to
// read the stored row as text. A test passes its own steps to novo() as a callback, which runs
// while the screen is open, and then calls linha() once the screen has closed.
class FuncionarioRegrasTest : public FuncionarioTest {
protected:
    // Opens the list's "Novo" (an empty screen) and types the company: a new row.
    bool novo(int empresa, const std::function<void(Tela&)>& acao)
    {
        // Payroll is switched on and committed before the entity screen opens, so tests that use
        // novo() run with the payroll setting at 1 and need not set it themselves.
        config(QStringLiteral("utiliza_folha_pagamento"), 1);
        database->Commit();
        abre(700);
        return abreFuncionario(
            [&](Tela& t) {
                // Real key presses go into the edit, so the new row starts the way it does for a
                // clerk. The exit handler is then called directly, which makes the rules for
                // leaving the company field run without depending on where the focus goes.
                QTest::keyClicks(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa"), QString::number(empresa));
                Acesso<Tela>::dbeEmpresaExit(t, nullptr);
                acao(t);
                // The callback may end with the row saved or still pending. After a successful
                // save the dataset is back in browse and nothing is cancelled; after a refused one
                // it is still in insert, and the pending row is dropped before the screen is
                // closed.
                if (t.qryFuncionario->State() != dsBrowse)
                    t.qryFuncionario->Cancel();
                t.B_Sair->click();
            },
            0);
    }
    // The list must have a row for "Novo" to show it.
    void linhaDaLista() { funcionario(690, 700, 3, 900); }
    // The stored row's columns on the second connection.
    QVariantMap linha(int codigo)
    {
        // Reading on another connection shows committed data only, so a row that the screen wrote
        // without committing would not appear here. The map comes back empty when no row has the
        // code, and callers have to test for that before they trust single values.
        QSqlQuery q(second);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM tavro_rh.funcionario WHERE codigo_funcionario = %1").arg(codigo)));
        QVariantMap m;
        // PostgreSQL reports unquoted column names in lower case. The keys are put in upper case
        // so that the names in kPadroes can be looked up as they are written.
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i).toUpper(), q.value(i));
        return m;
    }
    // Brings driver types to one comparable text. Null gives an empty string, a double 30.0 gives
    // "30", and text loses the blanks around it, such as the padding of a fixed-width column.
    // QString::number keeps six significant digits, which is enough for the small values compared
    // here.
    static QString texto(const QVariant& v)
    {
        if (v.isNull())
            return QString();
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble());
        return v.toString().trimmed();
    }
};

}  // namespace

TEST_F(FuncionarioRegrasTest, TheNewRowIsWrittenWithTheDefaultsOfTheTable)
{
    linhaDaLista();
    database->Commit();
    // The code is taken while the screen is open, because the dataset belongs to the screen and
    // the row is looked up by this code after it has closed.
    int codigo = 0;
    ASSERT_TRUE(novo(1, [&](Tela& t) {
        codigo = campo(t, "CODIGO_FUNCIONARIO")->AsInteger();
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    const QVariantMap l = linha(codigo);
    // Stops the test when no row was stored; otherwise each column below would fail separately and
    // hide the real cause.
    ASSERT_FALSE(l.isEmpty());
    int vistos = 0;
    for (const Padrao& p : kPadroes)
        for (const QString& c : QString::fromLatin1(p.colunas).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Needed next to the value comparison: QVariantMap::value returns an invalid variant
            // for a missing key, texto() turns that into an empty string, and a misspelt column in
            // the "" entry would then pass as Null.
            EXPECT_TRUE(l.contains(c)) << c.toStdString();
            EXPECT_EQ(texto(l.value(c)), QString::fromLatin1(p.valor)) << c.toStdString();
            ++vistos;
        }
    // Guards the loop itself. If the table were emptied or the split stopped giving names, the
    // comparisons above would pass without checking anything. Lower the limit only when columns
    // are really removed from the table.
    EXPECT_GT(vistos, 170);
    // The entity's data and the links.
    EXPECT_EQ(texto(l.value(QStringLiteral("ID_ENTIDADE"))), QStringLiteral("700"));
    // Neither the name nor the birth date was typed in this test, so both must have come from the
    // entity when the row was created.
    EXPECT_EQ(texto(l.value(QStringLiteral("NOME"))), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(l.value(QStringLiteral("DATA_NASCIMENTO")).toDate(), QDate(1980, 5, 17));
    EXPECT_EQ(texto(l.value(QStringLiteral("CODIGO_EMPRESA"))), QStringLiteral("1"));
    EXPECT_EQ(texto(l.value(QStringLiteral("ALTERAR_FINANCEIRO_MATRICULA"))), QStringLiteral("0"));
}

TEST_F(FuncionarioRegrasTest, TheEntitysAddressAndDocumentAreCopiedIntoTheNewRow)
{
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        // Only the typing happens here and the exit handler is not called. The copied columns must
        // therefore be filled as soon as the first key has started the new row, before the clerk
        // leaves the company field.
        QTest::keyClicks(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa"), QStringLiteral("1"));
        const struct {
            const char* coluna;
            const char* valor;
        } casos[] = {
            {"CEP", "89010-025"},        {"ENDERECO", "RUA XV DE NOVEMBRO"},
            {"NUMERO", "100"},           {"BAIRRO", "CENTRO"},
            {"CIDADE", "BLUMENAU"},      {"UF", "SC"},
            {"E_MAIL", "joao@x.com"},    {"FONE", "4733221100"},
            {"RG_INSCRICAO", "1234567"},
        };
        for (const auto& c : casos)
            EXPECT_EQ(campo(t, c.coluna)->AsString(), QString::fromLatin1(c.valor)) << c.coluna;
        // Compared as a date, so a time part in the joined field does not matter.
        EXPECT_EQ(campo(t, "NASCIMENTO_ENTIDADE")->AsDateTime().date(), QDate(1980, 5, 17));
        // The row was only needed for looking at its fields. It is cancelled so that closing the
        // screen does not meet a pending insert.
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}

TEST_F(FuncionarioRegrasTest, TheEmployeeCodeIsTheEntityIdOnlyForItsFirstRow)
{
    const struct {
        const char* caso;
        const char* tipo;  // the entity's row before, nullptr: none
        // True when the new code must be the entity's id, 700; false when it must be a number
        // drawn from the sequence. A third party's row counts as an earlier row just as an
        // employee's does, so both of those cases expect the sequence.
        bool entidade;
    } casos[] = {{"first row", nullptr, true}, {"second row", "PR", false}, {"after a third party row", "TR", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts from an empty table; a row left over from the case before would turn
        // "first row" into a second one.
        exec(QStringLiteral("DELETE FROM tavro_rh.funcionario"));
        if (c.tipo)
            // A finished third party's row (a current one keeps the employee role closed).
            exec(QStringLiteral(
                     "INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, codigo_empresa, codigo_re, "
                     "situacao) VALUES (695, 700, '%1', 2, 1, '%2')")
                     .arg(QString::fromLatin1(c.tipo))
                     .arg(QLatin1String(c.tipo) == QLatin1String("TR") ? QStringLiteral("D") : QStringLiteral("A")));
        database->Commit();
        abre(700);
        ASSERT_TRUE(abreFuncionario([&](Tela& t) {
            // With an earlier row the screen may open on that row. It is then left and the query
            // reopened through AbreQuery before Insert, while in the first case Insert runs on the
            // dataset as it was opened.
            if (!t.qryFuncionario->IsEmpty()) {
                t.qryFuncionario->Cancel();
                Acesso<Tela>::AbreQuery(t, 700, 0, 543281);
            }
            t.qryFuncionario->Insert();
            // Reads last_value after Insert, so it is the number Insert has just drawn. Calling
            // nextval here would advance the sequence and give a number one step too high.
            const double seq = value(QStringLiteral("SELECT last_value FROM tavro_ven.sq_entidade")).toDouble();
            EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsFloat(), c.entidade ? 700 : seq);
            t.qryFuncionario->Cancel();
            t.B_Sair->click();
        }));
    }
}

// Runs the three settings of codigo_re_funcionario against the same stored rows and looks at the
// number twice: right after Insert, when no company is known, and again after the company has been
// entered.
TEST_F(FuncionarioRegrasTest, TheRegistrationNumberByRule)
{
    // Company 1 holds numbers up to 40, company 2 up to 7.
    exec(QStringLiteral(
        "INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, codigo_empresa, codigo_re, nome) "
        "VALUES (680, NULL, 'PR', 1, 40, 'MARIA'), (681, NULL, 'PR', 2, 7, 'PEDRO')"));
    linhaDaLista();
    // Takes one number from the sequence to learn where it stands. The next draw gives this value
    // plus one, which rule S expects, so the cases that run before S must not draw from this
    // sequence.
    const double sequencia = value(QStringLiteral("SELECT nextval('tavro_rh.sq_codigo_re')")).toDouble();
    struct Caso {
        const char* regra;
        int empresa;
        // The expectations are functions because rule E depends on the employee code, which is
        // known only once the open screen has inserted its row.
        std::function<double(Tela&)> naInsercao;
        std::function<double(Tela&)> aposEmpresa;
    };
    // Rule R takes the highest number plus one. Without a company that is 900 + 1 = 901, where 900
    // comes from the row of linhaDaLista(); after company 2 is entered it is 7 + 1 = 8. Rule E
    // repeats the employee code both times. Rule S must give the same number both times, so
    // entering the company must not draw a second one.
    const Caso casos[] = {
        {"E", 2, [](Tela& t) { return campo(t, "CODIGO_FUNCIONARIO")->AsFloat(); },
         [](Tela& t) { return campo(t, "CODIGO_FUNCIONARIO")->AsFloat(); }},
        {"R", 2, [](Tela&) { return 901.0; }, [](Tela&) { return 8.0; }},
        {"S", 2, [&](Tela&) { return sequencia + 1; }, [&](Tela&) { return sequencia + 1; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        config(QStringLiteral("codigo_re_funcionario"), QString::fromLatin1(c.regra));
        config(QStringLiteral("utiliza_folha_pagamento"), 1);
        database->Commit();
        abre(700);
        ASSERT_TRUE(abreFuncionario(
            [&](Tela& t) {
                t.qryFuncionario->Insert();
                EXPECT_EQ(campo(t, "CODIGO_RE")->AsFloat(), c.naInsercao(t)) << "on insert";
                // The field is set through the dataset and not typed, so the exit handler has to
                // be called for the number to be worked out again.
                define(t, "CODIGO_EMPRESA", c.empresa);
                Acesso<Tela>::dbeEmpresaExit(t, nullptr);
                EXPECT_EQ(campo(t, "CODIGO_RE")->AsFloat(), c.aposEmpresa(t)) << "after the company";
                // Nothing is saved, so the stored maxima of 900, 40 and 7 stay as they are for the
                // next rule.
                t.qryFuncionario->Cancel();
                t.B_Sair->click();
            },
            0));
    }
}

TEST_F(FuncionarioRegrasTest, ADuplicateRegistrationNumberOffersTheCompanysNext)
{
    // The other holder of number 40 is stored in lower case while the expected question shows
    // "MARIA SOUZA", so the message has to put the name in capitals. As 40 is also the highest
    // number of company 1, the number offered is 41.
    exec(QStringLiteral(
        "INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, codigo_empresa, codigo_re, nome) "
        "VALUES (680, NULL, 'PR', 1, 40, 'maria souza')"));
    funcionario(700, 700, 1, 12);
    link(700, Papel::Funcionario);
    config(QStringLiteral("codigo_re_funcionario"), QStringLiteral("R"));
    config(QStringLiteral("utiliza_folha_pagamento"), 1);
    database->Commit();
    const QString pergunta = QStringLiteral(
        "Número de Registro 40 já cadastrado para o funcionário \"MARIA SOUZA\", na empresa 1 - "
        "FRIGORIFICO UM LTDA, será gravado o número 41, confirma o novo número?");
    // The order matters. "No" leaves number 12 stored, so the second pass starts from the same
    // row; "Yes" stores 41, and a pass after it would no longer find 12.
    for (Button resposta : {Button::No, Button::Yes}) {
        SCOPED_TRACE(tavro::ui::buttonName(resposta).toStdString());
        abre(700);
        ASSERT_TRUE(abreFuncionario(
            [&](Tela& t) {
                define(t, "CODIGO_RE", 40);
                dialogs.expect(pergunta, resposta);
                // The dialog opens inside the save, so its answer is registered before the click.
                // The result of roda() is kept because the two answers lead to different ends:
                // with "Yes" the save goes through, with "No" it is broken off.
                const bool gravou = roda([&] { t.B_GravaClick(nullptr); });
                EXPECT_EQ(dialogs.last().kind, MsgKind::Confirmation);
                EXPECT_EQ(gravou, resposta == Button::Yes);
                if (!gravou) {
                    // After a refusal the screen must show the page with the registration number,
                    // on both the outer and the inner page control, and the row must still be in
                    // edit so that the clerk can correct it.
                    EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl1")->ActivePage(),
                              parte<tavro::ui::TTabSheet>(t, "tsFolhaPagamento"));
                    EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl3")->ActivePage(),
                              parte<tavro::ui::TTabSheet>(t, "TabSheet8"));
                    EXPECT_EQ(t.qryFuncionario->State(), dsEdit);
                    t.qryFuncionario->Cancel();
                    t.B_Sair->click();
                }
            },
            12));
        // Checks what was committed and not what the screen shows: 12 is untouched after "No", and
        // after "Yes" it is the offered 41 and not the typed 40.
        EXPECT_EQ(committed(QStringLiteral("SELECT codigo_re FROM tavro_rh.funcionario WHERE codigo_funcionario = 700")).toInt(),
                  resposta == Button::Yes ? 41 : 12);
    }
}

// Starts each time from a row that would be accepted, breaks one rule, and expects the matching
// message and icon, a row still in edit and nothing stored. A new check belongs here as one more
// case.
TEST_F(FuncionarioRegrasTest, EachCheckRefusesThePostWithItsMessage)
{
    // The rows the checks meet: another entity's reference 55, a driver function, an account of
    // company 1 with a sub-account and an inactive one.
    entidade(720, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("OUTRO"));
    exec(QStringLiteral(
        "INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, codigo_empresa, codigo_re, nome, "
        "referencia_numerica) VALUES (720, 720, 'PR', 1, 99, 'OUTRO', 55)"));
    // Account 500 is active but has a child, and 502 is inactive but has none, so each of the two
    // account cases breaks one rule only and the message shows which check refused it.
    exec(
        QStringLiteral("INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, "
                       "codigo_empresa) VALUES (500, '21', 'PAI', 1, NULL, 1), (501, '2101', 'FILHA', 1, 500, 1), "
                       "(502, '2199', 'INATIVA', 0, NULL, 1)"));
    // Makes the driver's data mandatory for company 1, the company of row 700. Together with
    // function 10 as the driver function and payroll switched on, this lets a case turn the
    // employee into a driver by setting CODIGO_FUNCAO to 10.
    exec(QStringLiteral("INSERT INTO tavro_ven.parametros (codigo_empresa, obrigatorio_motorista_cte) VALUES (1, 1)"));
    config(QStringLiteral("codigo_funcao_motorista"), 10);
    config(QStringLiteral("utiliza_folha_pagamento"), 1);
    funcionario(700, 700, 1, 12);
    link(700, Papel::Funcionario);
    database->Commit();
    struct Caso {
        const char* regra;
        // Changes the open row just before the save. It should break a single rule, because a case
        // sees only the first check that refuses.
        std::function<void(Tela&)> quebra;
        const char* mensagem;
        MsgKind icone;
    };
    const Caso casos[] = {
        {"reference of another entity", [](Tela& t) { define(t, "REFERENCIA_NUMERICA", 55); },
         "A Referência Numérica 55 ,  já está cadastrada para o funcionário: 720 - OUTRO!", MsgKind::Information},
        {"driver without address",
         [](Tela& t) {
             // This row has no licence either, yet the address message is expected, so the address
             // must be checked before the licence.
             define(t, "CODIGO_FUNCAO", 10);
             define(t, "ENDERECO", QVariant());
         },
         "É obrigatório informar Endereço quando parâmetro Comercial obriga validar os dados do motorista!",
         MsgKind::Information},
        {"driver without licence", [](Tela& t) { define(t, "CODIGO_FUNCAO", 10); },
         "É obrigatório informar CNH quando parâmetro Comercial obriga validar os dados do motorista!", MsgKind::Information},
        {"driver without PIS",
         [](Tela& t) {
             // The licence is filled in to get past its check. The case before this one lacks both
             // licence and PIS and expects the licence message, which fixes the order as address,
             // licence, PIS.
             define(t, "CODIGO_FUNCAO", 10);
             define(t, "CNH", QStringLiteral("1"));
         },
         "É obrigatório informar O número do PIS quando parâmetro Comercial obriga validar os dados do motorista!",
         MsgKind::Information},
        {"SEFIP code without its row", [](Tela& t) { define(t, "CODIGO_OCORRENCIA_SEFIP", 9); },
         "Código de Ocorrência SEFIP não cadastrado!", MsgKind::Error},
        {"inactive account", [](Tela& t) { define(t, "NUMERO_CONTA", QStringLiteral("2199")); },
         "A conta contábil não está ativa !", MsgKind::Error},
        {"account with sub-accounts", [](Tela& t) { define(t, "NUMERO_CONTA", QStringLiteral("21")); },
         "A conta contábil não é do último nível !", MsgKind::Error},
        {"disabled without a type", [](Tela& t) { define(t, "DEFICIENTE_FISICO", 1); }, "Informar o Tipo da Deficiência !",
         MsgKind::Information},
        {"insurer missing", [](Tela& t) { define(t, "ID_SEGURADORA", 77); },
         "ATENÇÃO! Seguradora não localizada. Por favor verifique.", MsgKind::Error},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        // The screen is opened again for each case, so the values one case has set do not reach
        // the next.
        abre(700);
        ASSERT_TRUE(abreFuncionario(
            [&](Tela& t) {
                c.quebra(t);
                dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
                EXPECT_FALSE(roda([&] { t.B_GravaClick(nullptr); }));
                EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.mensagem));
                EXPECT_EQ(dialogs.last().kind, c.icone);
                // A refusal must leave the row open with the clerk's input. Had the dataset gone
                // back to browse, the typed values would be lost or already posted.
                EXPECT_EQ(t.qryFuncionario->State(), dsEdit);
                t.qryFuncionario->Cancel();
                t.B_Sair->click();
            },
            12));
        // Looks for traces of the cases that set the licence, the reference or the disability
        // flag. Each of these columns starts out empty or zero on row 700, so a match means that a
        // refused save was stored after all.
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario WHERE codigo_funcionario = 700 AND "
                                           "(cnh IS NOT NULL OR referencia_numerica IS NOT NULL OR deficiente_fisico = 1)"))
                      .toInt(),
                  0)
            << "nothing written";
    }
}

// Another entity's row takes the reference while the clerk saves it: the clerk's check found none,
// its write meets the stored one and is refused with the check's own message.
TEST_F(FuncionarioRegrasTest, ARacingReferenceIsRefusedWithTheChecksMessage)
{
    entidade(720, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("OUTRO"));
    // The other employee starts without a reference, so the number 3108 is free when the clerk
    // enters it. The rival's UPDATE is what gives it to row 720.
    exec(QStringLiteral(
        "INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, codigo_empresa, codigo_re, nome) "
        "VALUES (720, 720, 'PR', 1, 99, 'OUTRO')"));
    funcionario(700, 700, 1, 12);
    link(700, Papel::Funcionario);
    database->Commit();
    // Identifies the clerk's own database session; the rival is given this id together with its
    // connection data and its statement.
    const int clerk = backendPid();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        define(t, "REFERENCIA_NUMERICA", 3108);
        // Created after the clerk has entered the reference and before the save, so the competing
        // update falls into the save. It lives until the callback ends, which allows its outcome
        // to be asked for after the refusal.
        enttest::Rival rival(
            db->connInfo(),
            QStringLiteral("UPDATE tavro_rh.funcionario SET referencia_numerica = 3108 WHERE codigo_funcionario = 720"), clerk);
        const QString mensagem =
            QStringLiteral("A Referência Numérica 3108 ,  já está cadastrada para o funcionário: 720 - OUTRO!");
        dialogs.expect(mensagem, Button::OK);
        EXPECT_FALSE(roda([&] { t.B_GravaClick(nullptr); }));
        // Without this the test could pass for the wrong reason: the rival has to have finished
        // its update for the refusal to come from its row.
        EXPECT_TRUE(rival.terminou()) << "the clerk's write met the rival's row";
        EXPECT_EQ(dialogs.last().text, mensagem);
        EXPECT_EQ(dialogs.last().kind, MsgKind::Information);
    }));
    // Aggregating the codes checks two things at once. Had the clerk's row been stored too, the
    // text would hold both codes, such as "700,720", and if the rival had failed it would be null.
    EXPECT_EQ(committed(QStringLiteral("SELECT string_agg(codigo_funcionario::text, ',') FROM tavro_rh.funcionario "
                                       "WHERE referencia_numerica = 3108"))
                  .toString(),
              QStringLiteral("720"));
}

// The driver's data are required when the row's function is the configured driver function (both
// empty counts as equal) and the payroll tab is shown; the row here has no licence.
TEST_F(FuncionarioRegrasTest, TheDriverCheckComparesTheFunctionsAndNeedsThePayrollTab)
{
    exec(QStringLiteral("INSERT INTO tavro_ven.parametros (codigo_empresa, obrigatorio_motorista_cte) VALUES (1, 1)"));
    funcionario(700, 700, 1, 12);
    link(700, Papel::Funcionario);
    const struct {
        const char* caso;
        // A null variant stands for an empty value, here in the configuration and in the next
        // member on the row. This is how the table tells "both empty", which is refused, from "no
        // driver function configured", where the row has 10 and the save goes through.
        QVariant motorista;  // the configured driver function
        QVariant funcao;     // the row's
        int folha;           // UTILIZA_FOLHA_PAGAMENTO
        bool recusa;
    } casos[] = {
        {"both empty", QVariant(), QVariant(), 1, true},
        {"the driver function", 10, 10, 1, true},
        {"the driver function without the payroll tab", 10, 10, 0, false},
        {"another function", 10, 20, 1, false},
        {"no driver function configured", QVariant(), 10, 1, false},
    };
    const QString texto =
        QStringLiteral("É obrigatório informar CNH quando parâmetro Comercial obriga validar os dados do motorista!");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The empty setting is written by a plain UPDATE to NULL, and config() is used only when
        // there is a value to store. Skipping this step would leave the function of the case
        // before in force.
        if (c.motorista.isNull())
            exec(QStringLiteral("UPDATE tavro.config_tavro SET codigo_funcao_motorista = NULL"));
        else
            config(QStringLiteral("codigo_funcao_motorista"), c.motorista);
        config(QStringLiteral("utiliza_folha_pagamento"), c.folha);
        // Accepted cases store their function, so the row is reset each time. Otherwise the -1
        // expected after a refusal could meet the 10 or 20 of an earlier case.
        exec(QStringLiteral("UPDATE tavro_rh.funcionario SET cnh = NULL, codigo_funcao = NULL WHERE codigo_funcionario = 700"));
        database->Commit();
        abre(700);
        ASSERT_TRUE(abreFuncionario(
            [&](Tela& t) {
                define(t, "CODIGO_FUNCAO", c.funcao);
                // An answer is registered only when a refusal is due; in the accepted cases no
                // dialog is expected.
                if (c.recusa)
                    dialogs.expect(texto, Button::OK);
                EXPECT_EQ(roda([&] { t.B_GravaClick(nullptr); }), !c.recusa);
                if (c.recusa)
                    t.qryFuncionario->Cancel();
            },
            c.folha == 1 ? 12 : -1));
        // Shows whether the save reached the table: function 20 with driver function 10 is stored
        // as 20, while a refused 10 leaves NULL, read as -1. "Both empty" gives -1 as well, so
        // there the refusal is proved by the result of roda() above.
        EXPECT_EQ(committed(QStringLiteral(
                                "SELECT coalesce(codigo_funcao, -1) FROM tavro_rh.funcionario WHERE codigo_funcionario = 700"))
                      .toInt(),
                  c.recusa || c.funcao.isNull() ? -1 : c.funcao.toInt());
    }
}

TEST_F(FuncionarioRegrasTest, TheChecksAcceptWhatTheyMayAccept)
{
    entidade(720, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("OUTRO"));
    // The account belongs to company 3, and the next statement makes company 1 a branch of 3. That
    // link is what lets an employee of company 1 use account 3101.
    exec(
        QStringLiteral("INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_empresa) "
                       "VALUES (510, '3101', 'DA MATRIZ', 1, 3)"));
    exec(QStringLiteral("INSERT INTO tavro_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (3, 1)"));
    exec(QStringLiteral("INSERT INTO tavro_ven.parametros (codigo_empresa, obrigatorio_motorista_cte) VALUES (1, 1)"));
    funcionario(700, 700, 1, 12, {}, QStringLiteral("referencia_numerica = 56"));
    // A second row of the same entity with the same reference. Saving 56 on row 700 must still
    // pass, because only a reference held by another entity is a duplicate.
    funcionario(701, 700, 2, 13, QStringLiteral("2021-01-31"), QStringLiteral("referencia_numerica = 56"));
    link(700, Papel::Funcionario);
    database->Commit();
    struct Caso {
        const char* regra;
        std::function<void(Tela&)> muda;
        // An SQL expression and not just a column name, so that a case can turn NULL into a
        // visible value. For example, coalesce(referencia_numerica, -1) gives "-1" for a cleared
        // reference.
        const char* sql;  // on the stored row 700
        const char* esperado;
    };
    // The cases run in order on one stored row that is not reset in between, so each starts from
    // what the ones before it saved. Moving or inserting a case can change the starting point of
    // those that follow.
    const Caso casos[] = {
        {"own entity's reference", [](Tela& t) { define(t, "REFERENCIA_NUMERICA", 56); }, "referencia_numerica", "56"},
        {"no reference", [](Tela& t) { define(t, "REFERENCIA_NUMERICA", QVariant()); }, "coalesce(referencia_numerica, -1)",
         "-1"},
        {"driver data off without the payroll tab",
         [](Tela& t) {
             // Company 1 requires the driver's data here and the licence is empty, but this test
             // does not switch payroll on, so the save has to pass.
             define(t, "CODIGO_FUNCAO", QVariant());
             define(t, "CNH", QVariant());
         },
         "coalesce(cnh, '-')", "-"},
        {"an account of the head company", [](Tela& t) { define(t, "NUMERO_CONTA", QStringLiteral("3101")); }, "conta_contabil",
         "510"},
        {"no account", [](Tela& t) { define(t, "NUMERO_CONTA", QVariant()); }, "coalesce(conta_contabil, -1)", "-1"},
        {"an able person's type cleared",
         [](Tela& t) {
             // The type is filled in on purpose for a person who is not disabled; the save must
             // clear it to NULL and not refuse the row.
             define(t, "DEFICIENTE_FISICO", 0);
             define(t, "TIPO_DEFICIENCIA", 3);
         },
         "coalesce(tipo_deficiencia, -1)", "-1"},
        {"SEFIP code to its id", [](Tela& t) { define(t, "CODIGO_OCORRENCIA_SEFIP", 5); }, "id_ocorrencia_sefip", "501"},
        {"SEFIP empty clears the id",
         [](Tela& t) {
             // The id is set while its code is empty, which shows that the code decides: the save
             // clears the id and does not keep 501.
             define(t, "CODIGO_OCORRENCIA_SEFIP", QVariant());
             define(t, "ID_OCORRENCIA_SEFIP", 501);
         },
         "coalesce(id_ocorrencia_sefip, -1)", "-1"},
        {"codes to ids",
         [](Tela& t) {
             // Each code is translated to the id of its row: 515 to 602, nationality 10 to 701 and
             // education 7 to 801. The father's nationality 99 has no row and ends as NULL without
             // a refusal, unlike an unknown SEFIP code. Only that id is wrapped in coalesce, so a
             // NULL in one of the others would make the whole text NULL and fail the case.
             define(t, "CODIGO_FPAS", 515);
             define(t, "CODIGO_NACIONALIDADE", 10);
             define(t, "CODIGO_NACIONALIDADE_MAE", 10);
             define(t, "CODIGO_GRAU_INSTRUCAO", 7);
             define(t, "CODIGO_NACIONALIDADE_PAI", 99);
         },
         "id_fpas || '/' || id_nacionalidade || '/' || id_nacionalidade_mae || '/' || id_grau_instrucao || '/' || "
         "coalesce(id_nacionalidade_pai, -1)",
         "602/701/701/801/-1"},
        {"dependent permissions cleared",
         [](Tela& t) {
             // Switches off the leading permissions and sets the ones that depend on them, then
             // expects the save to reset these: five flags to 0 and the two approval modes to N,
             // hence "00000NN". As concat skips NULL, a column cleared to NULL instead of 0 would
             // shorten the text and be noticed.
             define(t, "PERMITE_ESTORNAR_PRODUCAO", 0);
             define(t, "ESTORNAR_PRODUCAO_LEITOR", 1);
             define(t, "ESTORNAR_PRODUCAO_MANUAL", 1);
             define(t, "PERMITE_EXCLUIR_DISTRIB_FIN", 0);
             define(t, "ALTERAR_DISTRIBUICAO", 1);
             define(t, "PESO_MANUAL", 0);
             define(t, "OBRIGA_NUMERO_CAIXA_RECEPCAO", 1);
             define(t, "PERMITE_ALTERAR_LOTE_IMP_EQTA", 0);
             define(t, "SOLICITA_SENHA_ALTERA_LOTE", 1);
             define(t, "APROVACAO_PAGAMENTO", 0);
             define(t, "APROVACAO_MODO", QStringLiteral("A"));
             define(t, "APROVACAO_ORCAMENTO", QStringLiteral("V"));
         },
         "concat(estornar_producao_leitor, estornar_producao_manual, alterar_distribuicao, obriga_numero_caixa_recepcao, "
         "solicita_senha_altera_lote, aprovacao_modo, aprovacao_orcamento)",
         "00000NN"},
        {"last exam from the admission", [](Tela& t) { define(t, "DATA_ADMISSAO", QDate(2024, 2, 1)); },
         "to_char(data_ultimo_exame, 'YYYY-MM-DD')", "2024-02-01"},
        {"cattle order from the joined zero", [](Tela& t) { define(t, "CANCELAR_ORDEM_COMPRA_GADO", QVariant()); },
         "cancelar_ordem_compra_gado", "0"},
        {"a dismissed employee loses the user name",
         [](Tela& t) {
             define(t, "USERNAME", QStringLiteral("  ALGUEM "));
             define(t, "SITUACAO", QStringLiteral("D"));
         },
         "coalesce(username, '-')", "-"},
        {"the user name trimmed",
         [](Tela& t) {
             define(t, "SITUACAO", QStringLiteral("A"));  // the case before stored 'D'
             // The brackets in the query make leftover blanks visible: an untrimmed name would
             // come back as "[  ALGUEM ]".
             define(t, "USERNAME", QStringLiteral("  ALGUEM "));
         },
         "'[' || username || ']'", "[ALGUEM]"},
        {"a known insurer", [](Tela& t) { define(t, "ID_SEGURADORA", 1); }, "id_seguradora", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        abre(700);
        ASSERT_TRUE(abreFuncionario([&](Tela& t) {
            // The entity has two employee rows, 700 and 701, and the query below reads only 700.
            // An ASSERT inside the callback leaves the callback and not the whole test.
            ASSERT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 700);
            c.muda(t);
            ASSERT_TRUE(roda([&] { t.B_GravaClick(nullptr); }));
            EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
        }));
        EXPECT_EQ(committed(QStringLiteral("SELECT %1 FROM tavro_rh.funcionario WHERE codigo_funcionario = 700")
                                .arg(QString::fromLatin1(c.sql)))
                      .toString(),
                  QString::fromLatin1(c.esperado));
    }
}

TEST_F(FuncionarioRegrasTest, ASecondRowOfTheSameCompanyIsRefusedOnInsertOnly)
{
    // The stored row that makes the insert below a duplicate: same entity, same company 1.
    funcionario(700, 700, 1, 12);
    link(700, Papel::Funcionario);
    database->Commit();
    ASSERT_TRUE(novo(1, [&](Tela& t) {
        // The code in the message is that of the new row and not 700. It is read from the screen
        // because an entity that already has a row gets its code from the sequence.
        const QString texto = QStringLiteral("O Funcionário: ") + campo(t, "CODIGO_FUNCIONARIO")->AsString() +
                              QStringLiteral(" - JOAO DA SILVA já cadastrado para empresa 1 - FRIGORIFICO UM LTDA!");
        // Another page is brought to the front first, so the later check proves that the refusal
        // itself switches back to tsGeral.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsDocumentos"));
        dialogs.expect(texto, Button::OK);
        EXPECT_FALSE(roda([&] { t.B_GravaClick(nullptr); }));
        EXPECT_EQ(dialogs.last().kind, MsgKind::Information);
        EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl1")->ActivePage(), parte<tavro::ui::TTabSheet>(t, "tsGeral"));
        // The refused row is still a pending insert; novo() cancels it after this callback
        // returns.
        EXPECT_EQ(t.qryFuncionario->State(), dsInsert);
    }));
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario")).toInt(), 1);
    // Editing the stored row of that company is no duplicate.
    abre(700);
    ASSERT_TRUE(abreFuncionario(
        [&](Tela& t) {
            // Changes a column that has nothing to do with the company, so the save has something
            // to write while entity and company stay equal to those of the row itself.
            define(t, "CNH", QStringLiteral("5"));
            EXPECT_TRUE(roda([&] { t.B_GravaClick(nullptr); }));
        },
        12));
}

TEST_F(FuncionarioRegrasTest, ThePisExitWarnsAndKeepsTheValue)
{
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        // The page with the PIS field has to be in front, because a control on a hidden page could
        // not take the focus that is checked below.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsDocumentos"));
        QTest::keyClicks(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa"), QStringLiteral("1"));
        // The last digit is a check digit. Weighting 1234567891 with 3, 2, 9, 8, 7, 6, 5, 4, 3, 2
        // gives 233; 233 mod 11 is 2, and 11 - 2 = 9. So the number ending in 9 is valid and the
        // one ending in 0 is not. An empty number counts as valid and brings no message.
        for (const auto& [pis, valido] : {std::pair{"12345678919", true}, std::pair{"12345678910", false}, std::pair{"", true}}) {
            SCOPED_TRACE(pis);
            define(t, "NUMERO_PIS", QString::fromLatin1(pis));
            if (!valido)
                dialogs.expect(QStringLiteral("Número do PIS/PASEP Inválido!"), Button::OK);
            Acesso<Tela>::dbePisPasepExit(t, parte<tavro::ui::TDBEdit>(t, "dbePisPasep"));
            if (!valido) {
                EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
                // The exit handler must put the focus back on the field, so that the clerk stands
                // where the number can be corrected.
                EXPECT_EQ(QApplication::focusWidget(), parte<tavro::ui::TDBEdit>(t, "dbePisPasep"));
            }
            // The warning does not touch the input: even the invalid number stays in the field.
            EXPECT_EQ(campo(t, "NUMERO_PIS")->AsString(), QString::fromLatin1(pis));
        }
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}

TEST_F(FuncionarioRegrasTest, TheUserNameMustBeAnAccountHoldingTheApplicationRole)
{
    const QString semPapel = QStringLiteral("tavro_teste_sem_papel");
    // Roles belong to the whole PostgreSQL server and not to one database, so this one may be
    // there already from another run. The exception branch covers two runs creating it at the same
    // moment, when both have passed the NOT EXISTS test.
    exec(QStringLiteral(
             "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN CREATE ROLE %1 NOLOGIN; END IF; "
             "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$")
             .arg(semPapel));
    // The user name can be edited only by an administrator, so the session is switched before the
    // screens are opened. The returned name is used below as the one account that must be
    // accepted.
    const QString admin = comoUsuario(QStringLiteral("admin"));
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        QTest::keyClicks(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa"), QStringLiteral("1"));
        EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "dbeUserName")->ReadOnly());
        const QString recusa = QStringLiteral("Este usuário não está criado no banco de dados, verifique!");
        // The refused names cover different reasons: no such account, an account that exists but
        // lacks the application's role, and a text with quotes, which must be treated as one more
        // unknown name.
        const struct {
            QString nome;
            bool aceito;
        } casos[] = {{QStringLiteral("NINGUEM_AQUI"), false},
                     {semPapel.toUpper(), false},
                     {admin, true},
                     {QStringLiteral("X' OR '1'='1"), false}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome.toStdString());
            define(t, "USERNAME", c.nome);
            if (!c.aceito)
                dialogs.expect(recusa, Button::OK);
            EXPECT_EQ(roda([&] { Acesso<Tela>::dbeUserNameExit(t, parte<tavro::ui::TDBEdit>(t, "dbeUserName")); }), c.aceito);
            if (!c.aceito) {
                EXPECT_EQ(dialogs.last().kind, MsgKind::Warning);
            }
            // A refusal only warns; the handler must neither clear nor rewrite what was typed,
            // which is compared here exactly as it was set.
            EXPECT_EQ(campo(t, "USERNAME")->AsString(), c.nome) << "the value stays";
        }
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}

TEST_F(FuncionarioRegrasTest, OnlyAnAdministratorChangesTheUserName)
{
    funcionario(700, 700, 1, 12, {}, QStringLiteral("username = 'GUARDADO'"));
    link(700, Papel::Funcionario);
    database->Commit();
    for (const char* quem : {"balcao", "admin", "tavro"}) {
        SCOPED_TRACE(quem);
        // Goes back to the user who logged in, so each pass switches from the same starting point
        // and not from the user of the pass before.
        exec(QStringLiteral("RESET SESSION AUTHORIZATION"));
        comoUsuario(QString::fromLatin1(quem));
        // Of the three users only balcao is no administrator. Wrapping the pointer in QByteArray
        // compares the text; comparing two char pointers would compare addresses.
        const bool admin = QByteArray(quem) != "balcao";
        abre(700);
        ASSERT_TRUE(abreFuncionario([&](Tela& t) {
            EXPECT_EQ(Acesso<Tela>::Administrador(t), admin);
            EXPECT_EQ(parte<tavro::ui::TTabSheet>(t, "tsPermissoes")->TabVisible(), admin);
            EXPECT_EQ(parte<tavro::ui::TDBEdit>(t, "dbeUserName")->ReadOnly(), !admin);
            EXPECT_EQ(parte<QToolButton>(t, "sbPesquisaUserName")->isEnabled(), admin);
            // Changing the page could set the state of the controls again, so the read-only flag
            // is checked once more after the change.
            parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsDocumentos"));
            EXPECT_EQ(parte<tavro::ui::TDBEdit>(t, "dbeUserName")->ReadOnly(), !admin) << "after a tab change";
            EXPECT_EQ(campo(t, "USERNAME")->AsString(), QStringLiteral("GUARDADO"));
            // The save goes through an unrelated column for administrators and others alike. It
            // shows that a user who may not edit the name can still save the row without losing
            // the stored one.
            define(t, "CNH", QStringLiteral("1"));
            EXPECT_TRUE(roda([&] { t.B_GravaClick(nullptr); }));
        }));
        EXPECT_EQ(
            committed(QStringLiteral("SELECT username FROM tavro_rh.funcionario WHERE codigo_funcionario = 700")).toString(),
            QStringLiteral("GUARDADO"))
            << "the stored value is kept";
    }
}
