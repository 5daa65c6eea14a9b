// The third party screen's lifecycle and row rules: opened from the role panel without a row and on
// a stored one, the inactive entity, the save committing at once, the close question, the defaults
// of a new row, the code and registration number, the roles' exclusivity, the checks before a
// post and the next free numeric reference.

#include "../partes.h"
#include "terceiro_acesso.h"
#include "terceiro_fixture.h"

#include "entities/papeis/colunas_pessoal.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>

using namespace terceirotest;

namespace {

// The two suites add nothing to the fixture; they group the cases into the screen's lifecycle and
// the rules of the row.
class TerceiroLifecycleTest : public TerceiroTest {};
class TerceiroRegrasTest : public TerceiroTest {};

// The third party's new-row defaults: the values other than 0, then the
// columns set to 0.
const std::pair<const char*, QVariant> kPadroes[] = {
    {"APROVACAO_MODO", QStringLiteral("N")}, {"APROVACAO_ORCAMENTO", QStringLiteral("N")},
    {"LIBERACAO_MODO", QStringLiteral("N")}, {"TIPO", QStringLiteral("TR")},
    {"SEXO", QStringLiteral("F")},           {"MODO_ALTERACAO_COMISSAO", 2},
    {"TIPO_CONTA", QStringLiteral("S")},     {"MODO_EMISSAO_DOCUMENTO_EDOC", QStringLiteral("I")},
    {"PERMITE_INF_QTDE_GANCHOS_ROMAN", 1},   {"PERMITE_INF_QTDE_PALLET_ROMAN", 1},
    {"PERMITE_REABRIR_REQ_PRODUTO", 1},      {"SITUACAO", QStringLiteral("A")},
};
// Each name is read as a field of the new row and compared with the text 0, so a column left null
// does not pass. The list is kept by hand: another column that defaults to 0 is covered once it is
// added here.
const char* const kZeros[] = {
    "AJUSTAR_LIMITE_CLIENTE",
    "VISUALIZAR_TITULO_PAGAR",
    "LIBERAR_VENDA",
    "LIBERAR_DESCONTO",
    "ALTERAR_PARAMETRO_FINANCEIRO",
    "PERMISSAO_ORDEM_COMPRA_GADO",
    "LIBERAR_EXPEDICAO",
    "VISUALIZAR_PEDIDOS",
    "VISUALIZA_PEDIDOS_USUARIO",
    "ALTERAR_PEDIDOS",
    "ALTERAR_NOTA_SAIDA",
    "DESBLOQUEIO_TABELA_PRECO",
    "APROVACAO_PAGAMENTO",
    "EXCLUIR_REQUISICAO",
    "CANCELAR_LIQUIDACAO",
    "VISUALIZAR_REGIOES",
    "VISUALIZAR_TITULO_RECEBER",
    "ALTERAR_TITULO",
    "LIBERA_TITULO_APROVACAO",
    "IMPRIMIR_ETIQUETA_DESOSSA",
    "IMPRIMIR_ETIQUETA_MIUDOS",
    "IMPRIMIR_ETIQUETA_TENDAL",
    "PESO_MANUAL",
    "ALTERAR_LANCAMENTO_CONTABIL",
    "LIBERAR_ACERTO",
    "ALTERA_BALANCAO",
    "PERMITE_EXPEDICAO_MANUAL",
    "ALTERAR_DATA_BASE_LIQUIDACAO",
    "APROVACAO_PEDIDO",
    "CANCELAR_PEDIDO",
    "PERMITE_ALTERAR_CONTA_CORRENTE",
    "VISUALIZA_PESO_CONTA_CORRENTE",
    "LIBERAR_BLOQUEIOS",
    "VISUALIZA_CRITERIO_EXPEDICAO",
    "ALTERAR_EMPENHO_SOLICIT_COMPRA",
    "ALTERAR_REGIAO_VENDA",
    "ALTERAR_MOVIMENTO_BANCARIO",
    "OBSERVACAO_SIGILOSA",
    "ALTERAR_DISTRIBUICAO",
    "VISUALIZA_FRETE_PEDIDO",
    "IMPRIMIR_PESAGEM_CARCACA",
    "PERMITE_VISUALIZAR_COMISSAO",
    "VISUALIZA_PERC_LIMITE_PEDIDO",
    "UTILIZA_PESO_PADRAO",
    "IMPRIME_RECEPCAO_PRODUTO",
    "ENCERRAR_ORDEM_PRODUCAO",
    "LIBERAR_REQUISICAO_EPI",
    "PERMITE_LIBERAR_PES_CARCACA",
    "PERMITE_ALTERAR_TARA_PRODUTO",
    "PERMITE_DESFAZER_DEV_PEDIDO",
    "VERIFICA_ESTOQUE",
    "ENCERRAR_ITEM_EXPEDICAO",
    "CASADO_BRASILEIRO",
    "VISUALIZA_RASTREABILIDADE",
    "PERMITE_PESAGEM_DESOSSA_MANUAL",
    "DEFICIENTE_FISICO",
    "IMPRIMIR_ETIQUETA_EMBUTIDOS",
    "PERMITE_DESFAZER_REMESSA_BANC",
    "RECEBE_ADIANTAMENTO_SALARIAL",
    "PERMITE_PESAGEM_QUARTEIO_MAN",
    "RECEBE_HORA_EXTRA",
    "ALTERA_PEDIDO_APROVADO",
    "IMPRIMIR_ETIQ_INDUSTRIALIZADO",
    "PERMITIR_PESAGEM_DESOSSA_AUT",
    "PERMITIR_PESAGEM_RECEPCAO_AUT",
    "PERMITE_ESTORNAR_PRODUCAO",
    "ALTERAR_VALOR_NOTA",
    "ESTORNAR_PRODUCAO_LEITOR",
    "ESTORNAR_PRODUCAO_MANUAL",
    "PERMITE_ALTERAR_PRECOS_LOTE",
    "PERMITE_ESTORNAR_RECEPCAO",
    "PERMITE_ACOMPANHAR_PESO_ABATE",
    "PERMITE_EXCLUIR_INSTRUCOES",
    "PERMITE_EXCLUIR_OCORRENCIA",
    "PERMITE_EXCLUIR_DISTRIB_FIN",
    "PESAGEM_DESOSSA_MANUAL",
    "PESAGEM_DESOSSA_LEITOR",
    "ALTERAR_VALOR_NEGOCIADO",
    "PERMITE_ALTERAR_CONTA_BANCARIO",
    "PESAGEM_PRODUTO_MANUAL",
    "PERMITE_CLIENTE_DEV_ROMANEIO",
    "PERMITE_ALTERAR_DATA_IMPRESSA",
    "PERMITE_ALTERAR_LOTE_IMP_EQTA",
    "SOLICITA_SENHA_ALTERA_LOTE",
    "CANCELAR_ORDEM_COMPRA_GADO",
    "ALTERA_TAB_DESCONTO_GADO",
    "LIBERA_CARREGAMENTO_DIVERGENTE",
    "PERMITE_EFETIVAR_PRE_CAD_ENTID",
    "CTE_PERMITIR_FATURAR",
    "CTE_PERMITIR_LANCAR_DESCONTO",
    "PERMITE_REIMPRESSAO_ETIQUETAS",
    "PERMITE_FECHAMENTO_FRETE_VENDA",
    "VISUALIZA_BENS_PATRIMONIAIS",
    "VISUALIZA_BENS_EQUIPAMENTOS",
    "VISUALIZA_BENS_VEICULOS",
    "PERMITE_ALTERAR_TABELA_PAUTA",
    "ALTERAR_VALOR_DEV_NF_SAIDA",
    "PERMITE_BLOQUEAR_PROPRIEDADE",
    "PERMITE_DESATIVAR_VALIDACAO",
    "PERMITE_CANCELAR_CALCULO_RH",
    "PERMITE_IMP_ETQ_MAN_BRINCO",
    "ALTERAR_PROGRAMA_BONUS",
    "PERMITE_PRORROGAR_ENTR_VENC",
    "PERMITE_ALTERAR_REQUISICAO",
    "LIBERA_PEDIDO_SEM_SINTEGRA",
    "PERMITE_PESOMANUAL_RECEBIMENTO",
    "PERMITE_RECEPCIONAR_ESPECIE",
    "CONTRIBUI_SINDICAL",
    "PERMITE_ALTERAR_PARAMETROS_NFE",
    "PERMITE_OPERACAO_EMISSOR_NFE",
    "PERMITE_ESTORNO_FECH_EXPEDICAO",
    "OBRIGA_NUMERO_CAIXA_RECEPCAO",
    "PERMITE_INCLUIR_AGENTE",
    "REQ_TODOS_PROD_ALMOXARIFADO",
    "PERMITE_BLOQ_MANUAL_CLIENTE",
    "PERMITE_ESTORNO_EXPEDICAO",
    "PERMITE_BAIXA_CARCACA_MANUAL",
    "PERMITE_ENCERRAR_ROMANEIO_EXP",
};

}  // namespace

// Goes through the whole life of an unsaved row: empty query, first key, defaults, cancel. Nothing
// is stored for entity 700 beforehand, which is what makes its staff code come out as 700.
TEST_F(TerceiroLifecycleTest, NoRowFocusesTheCompanyAndTheFirstKeyInsertsWithTheDefaults)
{
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        // The global pointer refers to this screen while it is open and is null again after it has
        // gone, as the last check of the case shows.
        EXPECT_EQ(F_Entidade2_Terceiro, &t);
        EXPECT_TRUE(t.qryFuncionario->IsEmpty());
        EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa")->isEnabled());
        EXPECT_TRUE(parte<QToolButton>(t, "sbPesquisaEmpresa")->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), parte<tavro::ui::TDBEdit>(t, "dbeEmpresa"));
        EXPECT_FALSE(t.B_Grava->isEnabled());
        EXPECT_FALSE(t.B_Novo->isVisible());
        EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl3")->ActivePage(), parte<tavro::ui::TTabSheet>(t, "TabSheet4"));
        // A real key press is sent instead of calling Insert(), since the case is about the edit
        // itself starting the new row. Until then the save button is disabled.
        QTest::keyClicks(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa"), QStringLiteral("1"));
        ASSERT_EQ(t.qryFuncionario->State(), dsInsert);
        EXPECT_TRUE(t.B_Grava->isEnabled());
        EXPECT_EQ(t.Caption(), QStringLiteral("Terceiro: 700 - JOAO DA SILVA"));
        // The entity's first staff row takes the entity's own number, so code and entity are both
        // 700 here. An entity that already has a staff row gets another number, as the
        // configuration case shows.
        EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 700) << "the entity's first staff row";
        EXPECT_EQ(campo(t, "ID_ENTIDADE")->AsInteger(), 700);
        // Both sides are compared as text, so numeric defaults such as 2 and letters such as TR
        // can share one table.
        for (const auto& [coluna, valor] : kPadroes)
            EXPECT_EQ(campo(t, coluna)->AsString(), valor.toString()) << coluna;
        for (const char* coluna : kZeros)
            EXPECT_EQ(campo(t, coluna)->AsString(), QStringLiteral("0")) << coluna;
        EXPECT_TRUE(campo(t, "TIPO_DEFICIENCIA")->IsNull());
        // Birth date, phone and e-mail are brought over from the entity into the new row; none of
        // them was typed here.
        EXPECT_EQ(campo(t, "NASCIMENTO_ENTIDADE")->AsDateTime().date(), QDate(1980, 5, 17));
        EXPECT_EQ(campo(t, "FONE")->AsString(), QStringLiteral("4733221100"));
        EXPECT_EQ(campo(t, "E_MAIL")->AsString(), QStringLiteral("joao@x.com"));
        EXPECT_TRUE(campo(t, "RG_INSCRICAO")->IsNull()) << "the identity number is not copied";
        // The insert is dropped before leaving, otherwise the screen would ask whether to save.
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
    EXPECT_EQ(F_Entidade2_Terceiro, nullptr) << "cleared when the screen goes";
}

// The eight columns whose third party default is 0 where the employee's is 1.
TEST_F(TerceiroRegrasTest, EightDefaultsDifferFromTheEmployees)
{
    // Checks the column table itself, without opening the screen. If a default in that table
    // changes on either side, this list has to change with it.
    const char* const diferentes[] = {
        "VISUALIZA_PEDIDOS_USUARIO",  "RECEBE_ADIANTAMENTO_SALARIAL", "RECEBE_HORA_EXTRA",  "PERMITE_ALTERAR_DATA_IMPRESSA",
        "CANCELAR_ORDEM_COMPRA_GADO", "CTE_PERMITIR_FATURAR",         "CONTRIBUI_SINDICAL", "PERMITE_INCLUIR_AGENTE"};
    for (const char* coluna : diferentes) {
        const auto& colunas = tavro::entities::ColunasFuncionario();
        // The name is wrapped in QByteArray so that the text is compared and not the address of
        // two literals.
        const auto it = std::find_if(colunas.begin(), colunas.end(), [&](const auto& c) { return QByteArray(c.nome) == coluna; });
        // Stops the case when a name is missing from the table, because the iterator is
        // dereferenced right after.
        ASSERT_NE(it, colunas.end()) << coluna;
        EXPECT_STREQ(it->padrao, "1") << coluna;
        EXPECT_STREQ(it->padraoTerceiro, "0") << coluna;
    }
}

TEST_F(TerceiroLifecycleTest, AStoredRowKeepsItsCompanyAndShowsTheBlockHistory)
{
    // The staff code 730 differs from the entity's 700, so the caption shows which of the two it
    // is built from. SITUACAO stays A: the block is a column of its own.
    pessoal(730, 700, 1, 12, "TR", "A", QStringLiteral("situacao_bloqueio = 'B'"));
    link(700, Papel::Terceiro);
    // Entity 700 has a block and a later release; the third line belongs to entity 999 and must
    // not be shown, so the history counts 2 and not 3.
    exec(QStringLiteral(
        "INSERT INTO tavro_fis.historico_bloqueio_transporte (id_historico_bloqueio_transp, id_entidade, situacao, motivo) "
        "VALUES (1, 700, 'B', 'CNH VENCIDA'), (2, 700, 'D', 'RENOVADA'), (3, 999, 'B', 'OUTRA')"));
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 730);
        EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa")->isEnabled());
        EXPECT_FALSE(parte<QToolButton>(t, "sbPesquisaEmpresa")->isEnabled());
        EXPECT_EQ(t.Caption(), QStringLiteral("Terceiro: 730 - JOAO DA SILVA"));
        EXPECT_EQ(parte<tavro::ui::TDBText>(t, "dbtSituacaoBloqueio")->text(), QStringLiteral("Bloqueado"));
        ASSERT_EQ(parte<TQuery>(t, "Q_Historico")->RecordCount(), 2);
        parte<TQuery>(t, "Q_Historico")->First();
        EXPECT_EQ(parte<TQuery>(t, "Q_Historico")->FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString(),
                  QStringLiteral("Desbloqueado"))
            << "latest first";
        // The save button follows the state of the row: disabled while it is just shown, enabled
        // by the first change.
        EXPECT_FALSE(t.B_Grava->isEnabled());
        define(t, "CNH", QStringLiteral("123"));
        EXPECT_TRUE(t.B_Grava->isEnabled());
        // The change to CNH leaves the row in edit, so leaving asks; the answer No lets the screen
        // go without a save.
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
        t.B_Sair->click();
    }));
}

TEST_F(TerceiroLifecycleTest, AnInactiveEntityIsReadOnly)
{
    // The last argument, 0, makes the entity inactive. Its staff row 711 is an ordinary stored
    // one, so the read-only screen comes from the entity and not from the row.
    entidade(710, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("INATIVO"), 0);
    pessoal(711, 710, 1, 1);
    link(710, Papel::Terceiro);
    database->Commit();
    abre(710);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        EXPECT_TRUE(t.B_Sair->isEnabled());
        EXPECT_FALSE(t.B_Grava->isEnabled());
        // Checked besides the save button because these controls could start a change of their
        // own; leaving must remain possible.
        EXPECT_FALSE(t.findChild<QToolButton*>(QStringLiteral("btnSeguradora"))->isEnabled());
        EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("dbrgSituacao"))->isEnabled());
        t.B_Sair->click();
    }));
}

TEST_F(TerceiroLifecycleTest, TheSaveCommitsAtOnceAndMakesTheLink)
{
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        define(t, "CODIGO_EMPRESA", 1);
        define(t, "CNH", QStringLiteral("04512345678"));
        // The click both stores and ends the screen with mrOk, so the case needs no B_Sair
        // afterwards.
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
        // Once stored, the row's company is locked, just as when a stored row is opened.
        EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa")->isEnabled());
    }));
    // The row was new and the entity had none, so it is looked up by 700. The single text covers
    // the typed CNH, the type set by default and the company.
    EXPECT_EQ(committed(QStringLiteral("SELECT cnh || '/' || tipo || '/' || codigo_empresa FROM tavro_rh.funcionario "
                                       "WHERE codigo_funcionario = 700"))
                  .toString(),
              QStringLiteral("04512345678/TR/1"));
    EXPECT_EQ(links(700, Papel::Terceiro), 1);
    // The next opening finds the row again.
    abre(700);
    // Exactly one record on the second opening shows that the saved row is found through its link
    // and that no further row was added.
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        EXPECT_EQ(t.qryFuncionario->RecordCount(), 1);
        t.B_Sair->click();
    }));
}

TEST_F(TerceiroLifecycleTest, AnUpdateErrorIsShownAndTheRowStaysInEdit)
{
    pessoal(730, 700, 1, 1);
    link(700, Papel::Terceiro);
    // From here on the database refuses a CNH, which gives an error that comes from the update and
    // not from the screen's own checks. It is set up before the commit, together with the rows.
    recusaCnh();
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        define(t, "CNH", QStringLiteral("X"));
        // This is just the beginning of the message. The database's own text follows it and is
        // looked for in the whole message below.
        dialogs.expect(QStringLiteral("Erro durante a gravação dos dados.\r"), Button::OK);
        // The handler is called directly inside roda(), whose false result tells that the save did
        // not go through.
        EXPECT_FALSE(roda([&] { t.B_GravaClick(nullptr); }));
        EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("CNH recusada pelo banco")));
        EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
        // The row stays in edit with what was typed, so the clerk can correct it and save again.
        // It has to be cancelled here, or leaving would ask about it.
        EXPECT_EQ(t.qryFuncionario->State(), dsEdit);
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}

TEST_F(TerceiroLifecycleTest, LeavingAsksWhileTheRowIsEditedAndADismissedRowNever)
{
    pessoal(730, 700, 1, 1);
    link(700, Papel::Terceiro);
    database->Commit();
    // One line per answer: Yes closes and stores 777, No closes and leaves the column null, Cancel
    // keeps the screen open with nothing stored. The dash stands for null in the query below.
    const struct {
        Button resposta;
        bool fecha;
        const char* cnh;
    } casos[] = {{Button::Yes, true, "777"}, {Button::No, true, "-"}, {Button::Cancel, false, "-"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(tavro::ui::buttonName(c.resposta).toStdString());
        // The Yes pass stores 777. Without this reset the No and Cancel passes would read that
        // value and not the dash.
        exec(QStringLiteral("UPDATE tavro_rh.funcionario SET cnh = NULL"));
        database->Commit();
        abre(700);
        ASSERT_TRUE(abreTerceiro([&](Tela& t) {
            define(t, "CNH", QStringLiteral("777"));
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), c.resposta);
            t.Close();
            EXPECT_EQ(t.isVisible(), !c.fecha);
            // After the answer Cancel the row is still in edit, so it is dropped here; otherwise
            // the next attempt to close would ask again.
            if (t.isVisible())
                t.qryFuncionario->Cancel();
        }));
        EXPECT_EQ(committed(QStringLiteral("SELECT coalesce(cnh, '-') FROM tavro_rh.funcionario WHERE codigo_funcionario = 730"))
                      .toString(),
                  QString::fromLatin1(c.cnh));
    }
    // A dismissal date on the row is what turns the question off. The row is edited as before, yet
    // no answer is prepared, because none must be needed.
    exec(QStringLiteral("UPDATE tavro_rh.funcionario SET data_demissao = DATE '2024-01-31'"));
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        define(t, "CNH", QStringLiteral("888"));
        t.Close();
        EXPECT_FALSE(t.isVisible()) << "no question for a dismissed row";
    }));
}

TEST_F(TerceiroRegrasTest, CodeAndRegistrationNumberFollowTheConfiguration)
{
    // The rows are set up so that the two ways of counting differ: the highest registration number
    // is 90 over all companies and 40 in company 5. Both rows are dismissed, so they do not
    // exclude a third party.
    pessoal(720, 700, 5, 40, "PR", "D");  // the entity already has a staff row
    pessoal(721, 700, 2, 90, "PR", "D");
    database->Commit();
    // With E the registration number equals the code; with R it is the highest one plus one, 41 in
    // company 5; with X it is some number different from the code.
    const struct {
        const char* regra;
        int empresa;
        bool reIgualCodigo;
        int re;  // when not the code; 0: from the sequence
    } casos[] = {{"E", 1, true, 0}, {"R", 5, false, 41}, {"X", 1, false, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regra);
        config(QStringLiteral("codigo_re_funcionario"), QString::fromLatin1(c.regra));
        database->Commit();
        abre(700);
        ASSERT_TRUE(abreTerceiro([&](Tela& t) {
            // Starts the row without a company, so the first number under R has no company to
            // count within.
            t.qryFuncionario->Insert();
            const int codigo = campo(t, "CODIGO_FUNCIONARIO")->AsInteger();
            EXPECT_NE(codigo, 700) << "the entity has a row: the next entity number";
            if (QByteArray(c.regra) == "R") {
                // Before a company is given the number is the highest of all plus one, 90 + 1 =
                // 91.
                EXPECT_EQ(campo(t, "CODIGO_RE")->AsInteger(), 91) << "over all companies";
                define(t, "CODIGO_EMPRESA", c.empresa);
                // Leaving the company field counts again, now within company 5: 40 + 1 = 41. The
                // handler is called directly, since the value was set without the focus moving.
                Acesso<Tela>::dbeEmpresaExit(t, nullptr);
                EXPECT_EQ(campo(t, "CODIGO_RE")->AsInteger(), c.re) << "within the company";
            } else if (c.reIgualCodigo) {
                EXPECT_EQ(campo(t, "CODIGO_RE")->AsInteger(), codigo);
            } else {
                // A number drawn from a sequence is not known beforehand, so the check is limited
                // to its being there and not being the code.
                EXPECT_FALSE(campo(t, "CODIGO_RE")->IsNull());
                EXPECT_NE(campo(t, "CODIGO_RE")->AsInteger(), codigo);
            }
            t.qryFuncionario->Cancel();
            t.B_Sair->click();
        }));
    }
}

// An active row of another type in the company excludes a third party there.
TEST_F(TerceiroRegrasTest, AnActiveEmployeeInTheCompanyExcludesAThirdPartyThere)
{
    // The existing row is of type PR in company 1. A new third party is refused when that row is
    // active and the company is the same; changing either one of the two lets it through.
    const struct {
        const char* caso;
        const char* situacao;
        int empresa;
        bool recusa;
    } casos[] = {{"active employee, same company", "A", 1, true},
                 {"active employee, other company", "A", 2, false},
                 {"dismissed employee, same company", "D", 1, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The accepted passes store a TR row, which would be opened as the existing one by the
        // next pass and be counted at its end. Code 720 is also used again each time.
        exec(QStringLiteral("DELETE FROM tavro_rh.funcionario"));
        pessoal(720, 700, 1, 12, "PR", c.situacao);
        database->Commit();
        abre(700);
        // The panel's own refusal is told below; here the employee role is shown unticked.
        QSignalBlocker semPergunta(detalhe->cbTipos[int(Papel::Funcionario)]);
        // The blocker above holds back the signals of this box, so unticking it here does not set
        // off what a clerk's click would. It lasts until the end of the pass, past the opening of
        // the screen.
        detalhe->cbTipos[int(Papel::Funcionario)]->setChecked(false);
        ASSERT_TRUE(abreTerceiro([&](Tela& t) {
            define(t, "CODIGO_EMPRESA", c.empresa);
            Acesso<Tela>::dbeEmpresaExit(t, nullptr);
            if (c.recusa)
                dialogs.expect(QStringLiteral("O Funcionário: "), Button::OK);
            // The same call serves both outcomes, and gravou is compared with the opposite of
            // recusa: a refusal that fails to come is caught as well as one too many.
            const bool gravou = roda([&] { t.B_GravaClick(nullptr); });
            EXPECT_EQ(gravou, !c.recusa);
            if (c.recusa) {
                // The first 15 characters and the ending are checked. The part between them, which
                // depends on the employee, is left out.
                EXPECT_EQ(dialogs.last().text.left(15), QStringLiteral("O Funcionário: "));
                EXPECT_TRUE(dialogs.last().text.endsWith(QStringLiteral(" já cadastrado para empresa 1 - FRIGORIFICO UM LTDA!")))
                    << dialogs.last().text.toStdString();
                EXPECT_EQ(dialogs.last().kind, MsgKind::Information);
                // The focus goes back to the company, the field to be changed to get past the
                // refusal.
                EXPECT_EQ(QApplication::focusWidget(), parte<tavro::ui::TDBEdit>(t, "dbeEmpresa"));
                t.qryFuncionario->Cancel();
            }
        }));
        // Read from what was committed: a refused third party must not have reached the table, and
        // an accepted one must be there once.
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario WHERE tipo = 'TR'")).toInt(),
                  c.recusa ? 0 : 1);
    }
}

// The role panel refuses the third party screen while the employee role is active, and the
// employee screen while the third party role is.
TEST_F(TerceiroRegrasTest, TheRolePanelRefusesEachRoleWhileTheOtherIsActive)
{
    pessoal(720, 700, 1, 12, "PR", "A");
    link(700, Papel::Funcionario);
    database->Commit();
    abre(700);
    // The entity holds the employee role, and the third party is picked as the one to open.
    detalhe->rbTipos[int(Papel::Terceiro)]->setChecked(true);
    dialogs.expect(QStringLiteral("A Entidade 700 já está cadastrada como \"Funcionário\"!"), Button::OK);
    roda([&] { detalhe->bbEditTipoEntidadeClick(nullptr); });
    // Compares the whole text, since a prepared answer is also met by a message that merely begins
    // with it.
    EXPECT_EQ(dialogs.last().text, QStringLiteral("A Entidade 700 já está cadastrada como \"Funcionário\"!"));

    // Both the staff row and the role link go, so that the second half meets an entity whose one
    // role is third party.
    exec(QStringLiteral("DELETE FROM tavro_rh.funcionario"));
    exec(QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade WHERE id_entidade = 700"));
    pessoal(730, 700, 1, 13, "TR", "A");
    link(700, Papel::Terceiro);
    database->Commit();
    // The entity is opened again so that the panel shows the roles as they are stored now.
    abre(700);
    detalhe->rbTipos[int(Papel::Funcionario)]->setChecked(true);
    dialogs.expect(QStringLiteral("A Entidade 700 já está cadastrada como \"Terceiro\"!"), Button::OK);
    roda([&] { detalhe->bbEditTipoEntidadeClick(nullptr); });
    EXPECT_EQ(dialogs.last().text, QStringLiteral("A Entidade 700 já está cadastrada como \"Terceiro\"!"));
}

TEST_F(TerceiroRegrasTest, EachCheckRefusesThePostWithItsMessage)
{
    // Another entity's reference 55, the driver function with the parameter on in company 1.
    entidade(720, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("OUTRO"));
    // Reference 55 is taken by entity 720, whose code and name are the ones the refusal must
    // quote.
    pessoal(720, 720, 1, 99, "PR", "A", QStringLiteral("nome = 'OUTRO', referencia_numerica = 55"));
    exec(QStringLiteral("INSERT INTO tavro_ven.parametros (codigo_empresa, obrigatorio_motorista_cte) VALUES (1, 1), (2, 0)"));
    // Makes 10 the driver's function; 20 is used below as a function the rule does not concern.
    config(QStringLiteral("codigo_funcao_motorista"), 10);
    // The row starts with a mother's name and reference 7, so each case below can take away or
    // change one thing from a row that is otherwise accepted.
    pessoal(730, 700, 1, 12, "TR", "A", QStringLiteral("nome_mae = 'MARIA', referencia_numerica = 7"));
    link(700, Papel::Terceiro);
    database->Commit();
    struct Caso {
        const char* regra;
        std::function<void(Tela&)> quebra;
        const char* mensagem;  // nullptr: accepted
        MsgKind icone;
    };
    // Each case makes one change to the opened row and names the message it leads to, or nullptr
    // when the save must go through. Reference 7 is accepted although it is taken, because it is
    // the entity's own.
    const Caso casos[] = {
        {"reference of another entity", [](Tela& t) { define(t, "REFERENCIA_NUMERICA", 55); },
         "A Referência Numérica 55 ,  já está cadastrada para o funcionário: 720 - OUTRO!", MsgKind::Information},
        {"own entity's reference kept", [](Tela& t) { define(t, "REFERENCIA_NUMERICA", 7); }, nullptr, MsgKind::Information},
        {"driver without address",
         [](Tela& t) {
             define(t, "CODIGO_FUNCAO", 10);
             // The licence is empty here too, yet the message is about the address: the address is
             // checked first.
             define(t, "ENDERECO", QVariant());
         },
         "É obrigatório informar Endereço quando parâmetro Comercial obriga validar os dados do motorista!",
         MsgKind::Information},
        {"driver without licence", [](Tela& t) { define(t, "CODIGO_FUNCAO", 10); },
         "É obrigatório informar CNH quando parâmetro Comercial obriga validar os dados do motorista!", MsgKind::Information},
        {"another function without licence", [](Tela& t) { define(t, "CODIGO_FUNCAO", 20); }, nullptr, MsgKind::Information},
        {"driver of a company without the parameter",
         [this](Tela& t) {
             // The row stays in company 1 while the session moves to company 2, where the
             // parameter is off. The same driver without a licence is now accepted, so the
             // session's company decides.
             exec(QStringLiteral("SELECT pkg_tavro.set_empresa(2)"));
             define(t, "CODIGO_FUNCAO", 10);
         },
         nullptr, MsgKind::Information},
        {"disabled without a type", [](Tela& t) { define(t, "DEFICIENTE_FISICO", 1); }, "Informar o Tipo da Deficiência !",
         MsgKind::Information},
        {"invalid PIS", [](Tela& t) { define(t, "NUMERO_PIS", QStringLiteral("12345678901")); }, "Número do PIS/PASEP Inválido!",
         MsgKind::Error},
        {"vehicle owner without mother's name",
         [this](Tela& t) {
             // The owner is stored when the screen is already open, so the check at the save must
             // see an owner who was not there on opening.
             proprietario();
             define(t, "NOME_MAE", QVariant());
         },
         "É Necessário Informar o Nome da Mãe!", MsgKind::Error},
        {"unknown insurer", [](Tela& t) { define(t, "ID_SEGURADORA", 77); },
         "ATENÇÃO! Seguradora não localizada. Por favor verifique.", MsgKind::Error},
    };
    // Each pass puts back what an earlier one may have left: the session's company, the owner and
    // the three columns. The accepted cases store their function; a 10 left in the row would make
    // the later ones stop at the missing licence.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
        exec(QStringLiteral("DELETE FROM tavro_fro.proprietario"));
        exec(QStringLiteral(
            "UPDATE tavro_rh.funcionario SET cnh = NULL, codigo_funcao = NULL, numero_pis = NULL WHERE codigo_funcionario = 730"));
        database->Commit();
        abre(700);
        ASSERT_TRUE(abreTerceiro([&](Tela& t) {
            c.quebra(t);
            if (c.mensagem) {
                dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
                EXPECT_FALSE(roda([&] { t.B_GravaClick(nullptr); }));
                EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.mensagem));
                EXPECT_EQ(dialogs.last().kind, c.icone);
                // A refused post leaves the row in edit, so it must be cancelled before leaving,
                // or the question about saving would come up.
                EXPECT_EQ(t.qryFuncionario->State(), dsEdit);
                t.qryFuncionario->Cancel();
                exec(QStringLiteral("DELETE FROM tavro_fro.proprietario"));  // no reference warnings on closing
                t.B_Sair->click();
            } else {
                // No answer is prepared in this branch, as an accepted save has nothing to say.
                EXPECT_TRUE(roda([&] { t.B_GravaClick(nullptr); }));
            }
        }));
    }
}

TEST_F(TerceiroRegrasTest, ANewRowWithoutACompanyIsRefused)
{
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        t.qryFuncionario->Insert();
        // Another page is brought to the front first; otherwise finding TabSheet4 active
        // afterwards would not show that the refusal went there.
        parte<tavro::ui::TPageControl>(t, "PageControl3")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "TabSheet3"));
        dialogs.expect(QStringLiteral("Preencha o campo código da empresa."), Button::OK);
        EXPECT_FALSE(roda([&] { t.B_GravaClick(nullptr); }));
        EXPECT_EQ(dialogs.last().caption, QStringLiteral("Campo não preenchido!"));
        EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl3")->ActivePage(), parte<tavro::ui::TTabSheet>(t, "TabSheet4"));
        // The refused row is still an insert, so the clerk can add the company and save again.
        EXPECT_EQ(t.qryFuncionario->State(), dsInsert);
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
    // Counts the whole table, which is empty before the case, so 0 means that no row of any type
    // was written.
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario")).toInt(), 0);
}

TEST_F(TerceiroRegrasTest, CompletionsBeforeThePostAreWritten)
{
    pessoal(730, 700, 1, 12);
    link(700, Papel::Terceiro);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        // The clerk gives codes and the save looks up the ids: 5 becomes 501, nationality 10
        // becomes 701 for the person and the mother alike, and education 7 becomes 801.
        define(t, "CODIGO_OCORRENCIA_SEFIP", 5);
        define(t, "CODIGO_NACIONALIDADE", 10);
        define(t, "CODIGO_NACIONALIDADE_MAE", 10);
        define(t, "CODIGO_GRAU_INSTRUCAO", 7);
        // The two flags contradict each other: reversal is not permitted, but the reader's
        // reversal is on. The save settles it by writing the reader's flag as 0.
        define(t, "PERMITE_ESTORNAR_PRODUCAO", 0);
        define(t, "ESTORNAR_PRODUCAO_LEITOR", 1);
        EXPECT_TRUE(roda([&] { t.B_GravaClick(nullptr); }));
    }));
    // The father's nationality was not given, so its id stays null and shows as a dash. Without
    // coalesce that null would make the whole joined text null.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT id_ocorrencia_sefip || '/' || id_nacionalidade || '/' || id_nacionalidade_mae || '/' || "
                                 "id_grau_instrucao || '/' || coalesce(id_nacionalidade_pai::text, '-') || '/' || "
                                 "estornar_producao_leitor FROM tavro_rh.funcionario WHERE codigo_funcionario = 730"))
            .toString(),
        QStringLiteral("501/701/701/801/-/0"));
}

TEST_F(TerceiroRegrasTest, ThePisExitWarnsAndKeepsTheFocus)
{
    pessoal(730, 700, 1, 12);
    link(700, Papel::Terceiro);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        // The page is brought to the front first because a Qt widget on a hidden page does not
        // take the focus right away.
        parte<tavro::ui::TPageControl>(t, "PageControl3")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "TabSheet3"));
        parte<tavro::ui::TDBEdit>(t, "DBEdit28")->setFocus();
        // Ten digits weighted 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 add up to 231, which is 21 times 11, so
        // the check digit would have to be 0; the number ends in 1.
        define(t, "NUMERO_PIS", QStringLiteral("12345678901"));
        dialogs.expect(QStringLiteral("Número do PIS/PASEP Inválido!"), Button::OK);
        // The exit handler warns with the same message as the check before the post, but earlier,
        // and the focus must still be on the number afterwards.
        Acesso<Tela>::DBEdit28Exit(t, parte<tavro::ui::TDBEdit>(t, "DBEdit28"));
        EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
        EXPECT_EQ(QApplication::focusWidget(), parte<tavro::ui::TDBEdit>(t, "DBEdit28"));
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}

TEST_F(TerceiroRegrasTest, TheNextReferenceIsTheSmallestFreeNumber)
{
    // The cases cover a gap (1, 2, 3, 5 gives 4), no gap (the next after the last), a missing 1,
    // an empty list, a number held twice, and a far number that must not be followed (1, 2, 10
    // gives 3, not 11). Each list is in ascending order.
    const struct {
        QList<int> tomadas;
        int proxima;
    } casos[] = {{{1, 2, 3, 5}, 4}, {{1, 2, 3}, 4}, {{2, 3}, 1}, {{}, 1}, {{1, 1, 2}, 3}, {{1, 2, 10}, 3}};
    for (const auto& c : casos)
        EXPECT_EQ(Acesso<Tela>::ProximaReferencia(c.tomadas), c.proxima);
    // Through the button: a reference held on two companies of one entity.
    pessoal(730, 700, 1, 12, "TR", "A", QStringLiteral("referencia_numerica = 1"));
    // Together with the rows around it the table holds 1, 1, 2 and 10, so the smallest free number
    // is 3. The dismissed row and the rows of other entities count as taken too.
    pessoal(731, 700, 2, 13, "PR", "D", QStringLiteral("referencia_numerica = 1"));
    entidade(720, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("OUTRO"));
    pessoal(720, 720, 1, 99, "PR", "A", QStringLiteral("referencia_numerica = 2"));
    pessoal(721, 720, 2, 98, "PR", "A", QStringLiteral("referencia_numerica = 10"));
    link(700, Papel::Terceiro);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        parte<QToolButton>(t, "SpeedButton2")->click();
        // The row's own reference 1 is replaced by 3, not kept. The button just fills the field
        // and puts the row in edit; nothing is stored until a save, and here the change is
        // dropped.
        EXPECT_EQ(campo(t, "REFERENCIA_NUMERICA")->AsString(), QStringLiteral("3"));
        EXPECT_EQ(t.qryFuncionario->State(), dsEdit);
        t.qryFuncionario->Cancel();
        t.B_Sair->click();
    }));
}

// The third party's statements, as its update object holds them: the insert of 195 columns, the
// modify without the eleven insert-only columns and with the dismissal cause, the literal 0 and
// the entity's birth date in place of their fields.
TEST_F(TerceiroLifecycleTest, TheUpdateObjectWritesTheThirdPartysColumns)
{
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        // Returns the pieces between the first inicio and the next fim, split at the commas. From
        // "(A, B)" with the two brackets it gives "A" and " B"; the blanks stay, which does no
        // harm to a count. inicio must occur in the statement, since a missing one is not handled.
        auto colunas = [](const QString& sql, const QString& inicio, const QString& fim) {
            const int a = sql.indexOf(inicio) + inicio.size();
            return sql.mid(a, sql.indexOf(fim, a) - a).split(QLatin1Char(','), Qt::SkipEmptyParts);
        };
        const QString insere = t.usqlFuncionario->InsertSQL().Text();
        // The first pair of brackets in the insert is its column list, so the pieces are the
        // columns and not their values.
        const QStringList nomes = colunas(insere, QStringLiteral("("), QStringLiteral(")"));
        EXPECT_EQ(nomes.size(), 195);
        EXPECT_TRUE(insere.contains(QStringLiteral(":NASCIMENTO_ENTIDADE")));
        // The parameter is absent because this column gets the literal 0, while the birth date
        // comes from the entity's field and not from one of the staff row.
        EXPECT_FALSE(insere.contains(QStringLiteral(":ALTERAR_FINANCEIRO_MATRICULA")));
        EXPECT_FALSE(insere.contains(QStringLiteral("USERNAME")));
        const QString altera = t.usqlFuncionario->ModifySQL().Text();
        // Each assignment has one equals sign and so has the key: 195 columns, less 11 that are
        // written on insert alone, plus the dismissal cause, plus the key, gives 186.
        EXPECT_EQ(altera.count(QLatin1Char('=')), 195 - 11 + 1 + 1) << "the columns and the key";
        // The blank before the name and the sign after it make the search fit an assignment to
        // exactly this column, not a longer name that ends the same way or a parameter.
        for (const char* fora :
             {"TIPO_FUNCIONARIO", "CODIGO_ESTABELECIMENTO", "CODIGO_SECAO", "GERENTE_VENDAS", "ALTERAR_FINANCEIRO_MATRICULA",
              "APONTAMENTO_BIS", "MOTIVO_DEMISSAO", "PERMITE_ENCERRAR_ROMANEIO_EXP", "PERMITE_INF_QTDE_GANCHOS_ROMAN",
              "PERMITE_INF_QTDE_PALLET_ROMAN", "PERMITE_REABRIR_REQ_PRODUTO"})
            EXPECT_FALSE(altera.contains(QStringLiteral(" %1 =").arg(QLatin1String(fora)))) << fora;
        EXPECT_TRUE(altera.contains(QStringLiteral("ID_CAUSA_DEMISSAO = :ID_CAUSA_DEMISSAO")));
        // A null here is written as N, which is also the default of a new row, so a change cannot
        // leave the column empty.
        EXPECT_TRUE(altera.contains(QStringLiteral("NVL(CAST(:LIBERACAO_MODO AS VARCHAR), 'N')")));
        t.B_Sair->click();
    }));
}
