// The supplier screen's rules: the close question, the inactive entity, the panels by person kind,
// switch and line of business, the second connection, the update error, the table of checks
// before a post, the computed sanitary authority, the Pix key's typing and exit, the purchase block
// and typed text that stays a value.

#include "../partes.h"
#include "fornecedor_acesso.h"
#include "fornecedor_fixture.h"
#include "../../platform/ui/typing.h"

#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QGroupBox>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

using namespace fornecedortest;
using tavro::ui::MsgKind;
using tavro::ui::TTabSheet;

namespace {

// Drives the supplier screen the way a user does and checks what it asks, shows and writes. A test
// usually seeds a supplier row, commits it and opens the entity with abre; abreFornecedor then
// opens the screen and hands it to a lambda, which fills fields with define or real keys, clicks
// buttons and compares messages, dataset state and ModalResult. Answers are queued on dialogs
// before the action that raises the question. value and coluna read inside the open transaction
// while stored sees committed rows, so checks of a saved row on stored come after abreFornecedor
// has returned.
class FornecedorRegrasTest : public FornecedorTest {
protected:
    // Supplier 500 stored (boleto) and its entity open on the detail screen.
    void abreExistente(const QString& colunas = {}, const QString& valores = {})
    {
        // The row is committed before the entity opens, so a later read through stored finds this
        // starting row even if the screen has written nothing. The two strings are the extra
        // column names and their SQL literals, in matching order.
        fornecedor(500, colunas, valores);
        database->Commit();
        abre(500);
    }
    // Reads one column of supplier 500 as text on the connection the screen writes through, so it
    // also sees a save that is not committed yet. A null comes back as '-', which keeps it apart
    // from an empty string. The name is pasted into the SQL as an identifier, so pass a literal
    // column name.
    QString coluna(const char* nome)
    {
        return value(QStringLiteral("SELECT coalesce(%1::text, '-') FROM tavro_mat.fornecedor WHERE id_entidade = 500")
                         .arg(QString::fromLatin1(nome)))
            .toString();
    }
};

}  // namespace

TEST_F(FornecedorRegrasTest, TheCloseQuestionSavesDropsOrKeepsTheScreenAndNothingTypedAsksNothing)
{
    abreExistente();
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        // nothing typed: no question
        bool fecha = true;
        // The handler is called directly, so the answer can be read from the flag without the
        // window closing. The flag goes back to true before each call; a false can then come from
        // nowhere but the handler.
        t.FormCloseQuery(nullptr, fecha);
        EXPECT_TRUE(fecha);
        define(t, "NOME_VENDEDOR", QStringLiteral("CANCELADO"));
        fecha = true;
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::Cancel);
        t.FormCloseQuery(nullptr, fecha);
        EXPECT_FALSE(fecha);
        EXPECT_EQ(parte<TQuery>(t, "qryFornecedor")->State(), dsEdit);
        // The edit that Cancel kept open is still pending here, so one typed value serves both
        // answers. No must drop it: the dataset returns to browse and the seller's name is empty
        // again, as stored.
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
        fecha = true;
        t.FormCloseQuery(nullptr, fecha);
        EXPECT_TRUE(fecha);
        EXPECT_EQ(parte<TQuery>(t, "qryFornecedor")->State(), dsBrowse);
        EXPECT_EQ(texto(t, "NOME_VENDEDOR"), QString());
        // After No the row is in browse, so this define starts a fresh edit. Yes has to save it
        // and let the screen close; the stored value is read after the panel has returned.
        define(t, "NOME_VENDEDOR", QStringLiteral("GRAVADO"));
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::Yes);
        fecha = true;
        t.FormCloseQuery(nullptr, fecha);
        EXPECT_TRUE(fecha);
    }));
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(stored(QStringLiteral("SELECT nome_vendedor FROM tavro_mat.fornecedor WHERE id_entidade = 500")),
              QStringLiteral("GRAVADO"));
}

TEST_F(FornecedorRegrasTest, AnInactiveEntityIsOnlyShown)
{
    entidade(502, QStringLiteral("J"), QStringLiteral("11444777000161"), QStringLiteral("INATIVA"), 0);
    fornecedor(502);
    database->Commit();
    abre(502);
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        // The list mixes buttons, groups, check boxes and edits. A control passes if it is
        // disabled, or if it is a line edit set to read only, because an edit may stay enabled so
        // that its text can still be selected.
        for (const char* nome : {"dbeBanco", "sbPesquisaBanco", "rdgFormaPagamento", "DBCheckBox_PrazoFixo", "DBEdit31", "b_Tipo",
                                 "DBLkpCb_FormaRecepProdMat", "DBE_SIF", "SpeedButton1", "btnAddArmazem"}) {
            QWidget* w = t.Controle(QString::fromLatin1(nome));
            ASSERT_NE(w, nullptr) << nome;
            const auto* edit = qobject_cast<QLineEdit*>(w);
            EXPECT_TRUE(!w->isEnabled() || (edit && edit->isReadOnly())) << nome;
        }
        for (QWidget* w : {static_cast<QWidget*>(t.B_Grava), static_cast<QWidget*>(parte<QToolButton>(t, "b_bloquear"))})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // The way out must stay enabled when everything that changes the row is shut.
        EXPECT_TRUE(t.B_Sair->isEnabled());
        t.B_Sair->click();
    }));
}

TEST_F(FornecedorRegrasTest, PanelsFollowThePersonKindThePayrollSwitchAndTheLineOfBusiness)
{
    // One row of settings and the visibility they must give: the entity fixes the person kind,
    // folha the payroll switch, and ramo the company's line of business.
    struct Caso {
        int entidade;
        int folha;
        const char* ramo;
        bool panel8, sefip, armazem;
    };
    // The line of business is read from the session's company, which may have no row yet. The
    // insert creates one if needed, so that the update in the loop has a row to change; an
    // existing row is left as it is.
    const int empresa = value(QStringLiteral("SELECT pkg_tavro.get_empresa()")).toInt();
    exec(QStringLiteral(
             "INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES (%1, 'SESSAO', 'OUTR') "
             "ON CONFLICT (codigo_empresa) DO NOTHING")
             .arg(empresa));
    fornecedor(500, QStringLiteral("tipo_pessoa"), QStringLiteral("'J'"));
    fornecedor(501, QStringLiteral("tipo_pessoa"), QStringLiteral("'F'"));
    database->Commit();
    // Entity 501 is the natural person, 500 the legal one. The first case has the payroll switch
    // on and still hides gbSEFIP, so the switch alone is not enough. The last turns the switch
    // off, which hides gbSEFIP but keeps Panel8, and its lower case 'agri' must show the warehouse
    // tab just as 'AGRI' does.
    for (const Caso c : {Caso{500, 1, "OUTR", false, false, false}, Caso{501, 1, "AGRI", true, true, true},
                         Caso{501, 0, "agri", true, false, true}}) {
        // Entity and switch make one number for the failure trace: 501 with the switch on gives
        // 5011, with it off 5010.
        SCOPED_TRACE(c.entidade * 10 + c.folha);
        config(QStringLiteral("utiliza_folha_pagamento"), c.folha);
        exec(QStringLiteral("UPDATE tavro_fis.empresa SET ramo_atividade = '%1' WHERE codigo_empresa = %2")
                 .arg(QString::fromLatin1(c.ramo))
                 .arg(empresa));
        // The switch and the line of business are committed before the entity is opened, so the
        // screen reads the settings of this case. The fecha at the end of the pass lets the next
        // case open under its own.
        database->Commit();
        abre(c.entidade);
        ASSERT_TRUE(abreFornecedor([&](Tela& t) {
            // isVisibleTo asks whether the panel would show along with the screen, so the answer
            // does not depend on the screen itself being on display.
            EXPECT_EQ(parte<QWidget>(t, "Panel8")->isVisibleTo(&t), c.panel8);
            EXPECT_EQ(parte<QGroupBox>(t, "gbSEFIP")->isVisibleTo(&t), c.sefip);
            EXPECT_EQ(parte<tavro::ui::TTabSheet>(t, "tsArmazem")->TabVisible(), c.armazem);
        }));
        fecha();
    }
}

TEST_F(FornecedorRegrasTest, TheSaveIsSeenByASecondConnectionOnlyOnceThePanelCommits)
{
    abreExistente();
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        define(t, "NOME_VENDEDOR", QStringLiteral("VISTO"));
        t.B_Grava->click();
        // The two reads run side by side on purpose: coluna shares the screen's transaction and
        // finds the new name, while stored does not and still finds null. Committing inside the
        // save would break the second check; not writing at all would break the first.
        EXPECT_EQ(coluna("nome_vendedor"), QStringLiteral("VISTO")) << "written in the open transaction";
        EXPECT_EQ(stored(QStringLiteral("SELECT coalesce(nome_vendedor, '-') FROM tavro_mat.fornecedor WHERE id_entidade = 500")),
                  QStringLiteral("-"))
            << "not committed while the screen is open";
    }));
    EXPECT_EQ(stored(QStringLiteral("SELECT nome_vendedor FROM tavro_mat.fornecedor WHERE id_entidade = 500")),
              QStringLiteral("VISTO"));
}

TEST_F(FornecedorRegrasTest, AnUpdateErrorShowsTheDatabasesMessageAndLeavesTheRowInEdit)
{
    abreExistente();
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        // A name longer than its column is refused by the field, before any write.
        try {
            // 41 characters is one past the limit of 40 named in the message. The field throws
            // before taking the value, so the name must still be empty afterwards, with no part of
            // the text left in it.
            define(t, "NOME_VENDEDOR", QString(41, QLatin1Char('X')));
            ADD_FAILURE() << "a name of 41 was taken";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("O campo NOME_VENDEDOR aceita no máximo 40 caracteres."));
        }
        EXPECT_EQ(texto(t, "NOME_VENDEDOR"), QString());
        // A value the column cannot hold (numeric(7,2)) is refused by the database at the write.
        define(t, "NOME_VENDEDOR", QStringLiteral("FICA"));
        // numeric(7,2) leaves five digits before the point, so 99999.99 is the largest value. This
        // one has nine, and the field lets it through, which leaves the refusal to the database
        // when B_Grava posts.
        define(t, "PRECO_JUSTO", 123456789.0);
        // The expected text is the start of the message and the database's own words follow it, so
        // expect is met by a part of the text. That is why the check for "numeric" is made on the
        // last message itself.
        dialogs.expect(QStringLiteral("Erro durante a gravação dos dados.\r"), Button::OK);
        t.B_Grava->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
        EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("numeric"))) << dialogs.last().text.toStdString();
        // A refused write must leave the user's work alone: the row stays in edit, the other typed
        // field keeps its text, and ModalResult does not report a save.
        EXPECT_EQ(parte<TQuery>(t, "qryFornecedor")->State(), dsEdit);
        EXPECT_EQ(texto(t, "NOME_VENDEDOR"), QStringLiteral("FICA"));
        EXPECT_NE(t.ModalResult(), tavro::ui::mrOk);
        // The row is still in edit with a value that cannot be written. Cancel and CancelUpdates
        // drop it, so no pending change is left when the lambda returns.
        parte<TQuery>(t, "qryFornecedor")->Cancel();
        parte<TQuery>(t, "qryFornecedor")->CancelUpdates();
    }));
    EXPECT_EQ(stored(QStringLiteral("SELECT coalesce(nome_vendedor, '-') FROM tavro_mat.fornecedor WHERE id_entidade = 500")),
              QStringLiteral("-"));
}

// One screen stays open for the whole table. A pass sets the first tab, types the case's values,
// saves, checks the refusal and then cancels, so each case starts again from the stored row. The
// valid row at the end shows that the same screen can still save after all those refusals.
TEST_F(FornecedorRegrasTest, TheChecksBeforeAPostRefuseOneByOneInTheirOrderAndWriteNothing)
{
    abreExistente();
    struct Caso {
        const char* nome;
        // Field names and values are handed to define in the order written here. They go straight
        // to the dataset, which does not run the exit handlers of the controls.
        std::vector<std::pair<const char*, QVariant>> valores;
        QString mensagem;
        const char* aba;   // the tab by object name (nullptr: the tab does not change)
        const char* foco;  // the control focused (nullptr: none of this tab yet)
    };
    const QString deposito = QStringLiteral("D");
    const QString pix = QStringLiteral("P");
    // The deposit and Pix cases show the order of the checks by filling one more field each time.
    // With the form of payment alone, bank, agency and account are all missing but the bank is
    // named; with the bank filled the agency is named, then the account. The bank's name is given
    // beside its code because define does not run the lookup on leaving the field. A 12 digit
    // document falls between the 11 digits of a CPF and the 14 of a CNPJ.
    const std::vector<Caso> casos = {
        {"modelo de arquivo",
         {{"FORMA_RECEPCAO_PROD_MAT", 0}},
         QStringLiteral("Campo Modelo Arquivo é obrigatório preenchimento!\nFoi selecionada a Forma Recepção Produtos/Materiais "
                        "\"Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo\"!"),
         "tbsRecebimento",
         "DBE_RecModeloArquivoFornecedor"},
        {"modelo de etiqueta",
         {{"FORMA_RECEPCAO_PROD_MAT", 1}},
         QStringLiteral("Campo Modelo Etiqueta obrigatório preenchimento!\nFoi selecionada a Forma Recepção Produtos/Materiais "
                        "\"Recepcionar pela Etiqueta do Fornecedor usando dados do codbar\"!"),
         "tbsRecebimento",
         "DBE_RecModeloEtiquetaFornecedor"},
        {"conta desconhecida",
         {{"CONTA", QStringLiteral("9999")}},
         QStringLiteral("Conta Contábil não cadastrada!"),
         nullptr,
         nullptr},
        {"conta inativa",
         {{"CONTA", QStringLiteral("2102")}},
         QStringLiteral("Conta Contábil informada está desativada!"),
         nullptr,
         nullptr},
        {"tipo desconhecido", {{"CODIGO_TIPO_FORNECEDOR", 77}}, QStringLiteral("Tipo Fornecedor Inválido !"), nullptr, nullptr},
        {"órgão sanitário",
         {{"TIPO_FORNECEDOR", QStringLiteral("P")}, {"SIF", QStringLiteral("1234")}},
         QStringLiteral("Atenção! Órgão Sanitário deve ser informado! Por favor, verifique!!"),
         "tbsRecebimento",
         nullptr},
        {"banco",
         {{"FORMA_LANCAMENTO", deposito}},
         QStringLiteral("Atenção! É obrigatório informar o Banco! Por favor, verifique!!"),
         "tsInformacoes",
         "dbeBanco"},
        {"agência",
         {{"FORMA_LANCAMENTO", deposito}, {"CODIGO_BANCO", 1}, {"DESCRICAO_BANCO", QStringLiteral("BANCO DO BRASIL")}},
         QStringLiteral("Atenção! É obrigatório informar a Agência! Por favor, verifique!!"),
         "tsInformacoes",
         "dbeAgencia"},
        {"conta corrente",
         {{"FORMA_LANCAMENTO", deposito},
          {"CODIGO_BANCO", 1},
          {"DESCRICAO_BANCO", QStringLiteral("BANCO DO BRASIL")},
          {"CODIGO_AGENCIA", QStringLiteral("1234")}},
         QStringLiteral("Atenção! É obrigatório informar a Conta! Por favor, verifique!!"),
         "tsInformacoes",
         "dbeConta"},
        {"tipo da chave",
         {{"FORMA_LANCAMENTO", pix}},
         QStringLiteral("Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!"),
         "tsInformacoes",
         "rdgTipoChavePix"},
        {"chave",
         {{"FORMA_LANCAMENTO", pix}, {"TIPO_CHAVE", QStringLiteral("02")}},
         QStringLiteral("Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!!"),
         "tsInformacoes",
         "memChavePix"},
        {"telefone curto",
         {{"FORMA_LANCAMENTO", pix}, {"TIPO_CHAVE", QStringLiteral("01")}, {"CHAVE_PIX", QStringLiteral("+554899")}},
         QStringLiteral("Padrão tipo chave Telefone está incorreto! Por favor, verifique!"),
         nullptr,
         nullptr},
        {"e-mail sem arroba",
         {{"FORMA_LANCAMENTO", pix}, {"TIPO_CHAVE", QStringLiteral("02")}, {"CHAVE_PIX", QStringLiteral("joao.exemplo")}},
         QStringLiteral("Padrão tipo chave E-mail está incorreto! Por favor, verifique!"),
         nullptr,
         nullptr},
        {"documento de 12",
         {{"FORMA_LANCAMENTO", pix}, {"TIPO_CHAVE", QStringLiteral("03")}, {"CHAVE_PIX", QStringLiteral("123456789012")}},
         QStringLiteral("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!"),
         nullptr,
         nullptr},
    };
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // The start tab is set again for each case. Otherwise a case with no tab of its own
            // could not tell whether the refusal moved the page or the case before it did.
            parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "TabSheet1"));
            for (const auto& [nome, v] : c.valores)
                define(t, nome, v);
            dialogs.expect(c.mensagem, Button::OK);
            t.B_Grava->click();
            EXPECT_TRUE(dialogs.verify());
            // expect is satisfied by part of a message, so the whole text is compared here as
            // well.
            EXPECT_EQ(dialogs.last().text, c.mensagem);
            EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
            EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl1")->ActivePage(),
                      c.aba ? parte<TTabSheet>(t, c.aba) : parte<tavro::ui::TTabSheet>(t, "TabSheet1"));
            if (c.foco) {
                QWidget* foco = t.Controle(QString::fromLatin1(c.foco));
                // In a composite control such as the radio group of key types the focus sits on a
                // button inside it, so an ancestor of the focused widget counts as well as the
                // widget itself.
                EXPECT_TRUE(t.focusWidget() == foco || foco->isAncestorOf(t.focusWidget()))
                    << (t.focusWidget() ? t.focusWidget()->metaObject()->className() : "nenhum");
            }
            EXPECT_EQ(parte<TQuery>(t, "qryFornecedor")->State(), dsEdit);
            EXPECT_NE(t.ModalResult(), tavro::ui::mrOk);
            // The stored row has 'B' as its form of payment and null in the other two columns,
            // which coluna turns into '-'. Any write by a refused save would change this text.
            EXPECT_EQ(coluna("forma_lancamento") + coluna("forma_recepcao_prod_mat") + coluna("codigo_conta_contabil"),
                      QStringLiteral("B--"))
                << "nothing written";
            // Without the cancel the values would pile up: the first case's reception form would
            // still be set in the next ones, and its message would come up in place of theirs.
            parte<TQuery>(t, "qryFornecedor")->Cancel();
        }
        // The valid row: the account's key taken from its number, the type's key from its code.
        define(t, "CONTA", QStringLiteral("2101"));
        define(t, "CODIGO_TIPO_FORNECEDOR", 10);
        define(t, "FORMA_LANCAMENTO", pix);
        define(t, "TIPO_CHAVE", QStringLiteral("03"));
        // Fourteen digits, the length of a CNPJ, so the check that refused 12 lets this key
        // through.
        define(t, "CHAVE_PIX", QStringLiteral("11222333000181"));
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    EXPECT_EQ(stored(QStringLiteral(
                  "SELECT codigo_conta_contabil || '|' || id_tipo_fornecedor || '|' || tipo_chave || '|' || chave_pix "
                  "FROM tavro_mat.fornecedor WHERE id_entidade = 500")),
              QStringLiteral("501|91|03|11222333000181"));
}

TEST_F(FornecedorRegrasTest, TheSanitaryAuthorityReadsSifForAnInspectedRawMaterialSupplierAndIsStored)
{
    abreExistente(QStringLiteral("tipo_fornecedor, sif"), QStringLiteral("'P', '1234'"));
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        // The row was stored with type 'P' and a number but no authority, so the screen has filled
        // it in by itself. Typing the same two values into a supplier without them is refused
        // instead, as the "órgão sanitário" case of the table shows.
        EXPECT_EQ(texto(t, "ORGAO_SANITARIO"), QStringLiteral("SIF"));
        // An unrelated field is changed so that there is something to post; the authority is then
        // stored along with it.
        define(t, "NOME_VENDEDOR", QStringLiteral("X"));
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    EXPECT_EQ(stored(QStringLiteral("SELECT orgao_sanitario FROM tavro_mat.fornecedor WHERE id_entidade = 500")),
              QStringLiteral("SIF"));
    // Without an inspection number the authority is cleared before the post.
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        // A null variant clears the number. With it gone, type 'P' no longer calls for an
        // authority and the save must go through without a message.
        define(t, "SIF", QVariant());
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    EXPECT_EQ(stored(QStringLiteral("SELECT coalesce(orgao_sanitario, '-') FROM tavro_mat.fornecedor WHERE id_entidade = 500")),
              QStringLiteral("-"));
}

namespace {

// A key typed into the Pix key memo under a key type, and the key it gives.
struct ChaveDigitada {
    // The zero-based item of the key type group, one less than the stored code: item 2 is saved as
    // '03' and item 3 as '04'.
    int tipo;
    QString digitado;
    QString esperado;
};

}  // namespace

TEST_F(FornecedorRegrasTest, ThePixKeyIsTypedByItsTypesFilterAndMaximumAndATypeChangeEmptiesIt)
{
    abreExistente(QStringLiteral("forma_lancamento"), QStringLiteral("'P'"));
    // In the first case thirteen digits are typed; "+55" takes three of the 14 places, so
    // 48991234567 fits and the final 8 and 9 are dropped. The document type also drops the dots,
    // the dash and the x. An e-mail stops at 77 characters and item 3 at 32, and neither filters
    // the characters shown here. The last case is the one that gets saved, so keep it last or
    // change the final check.
    const ChaveDigitada casos[] = {
        {0, QStringLiteral("48a9-9123456789"), QStringLiteral("+5548991234567")},  // digits only, "+55" first, 14 at most
        {2, QStringLiteral("123.456.789-01x999"), QStringLiteral("12345678901999")},
        {1, QStringLiteral("joao@exemplo.com.br"), QStringLiteral("joao@exemplo.com.br")},
        {1, QString(80, QLatin1Char('a')), QString(77, QLatin1Char('a'))},
        {3, QString(40, QLatin1Char('f')), QString(32, QLatin1Char('f'))},
        {3, QStringLiteral("O'Brien %--"), QStringLiteral("O'Brien %--")},
    };
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        for (const ChaveDigitada& c : casos) {
            SCOPED_TRACE(c.digitado.toStdString());
            // Items 1 and 3 each come twice in a row in the table, so choosing the item already
            // selected must empty the key too. The field must become null, not just the memo
            // blank.
            parte<tavro::ui::TDBRadioGroup>(t, "rdgTipoChavePix")->SetItemIndex(c.tipo);
            EXPECT_EQ(parte<tavro::ui::TDBMemo>(t, "memChavePix")->toPlainText(), QString()) << "a type change empties the key";
            EXPECT_TRUE(campo(t, "CHAVE_PIX")->IsNull());
            // The characters arrive as single key events, as from a keyboard, so unwanted ones
            // must be dropped in the middle of the typing and not by tidying up a finished text.
            QTest::keyClicks(parte<tavro::ui::TDBMemo>(t, "memChavePix"), c.digitado);
            EXPECT_EQ(parte<tavro::ui::TDBMemo>(t, "memChavePix")->toPlainText(), c.esperado);
        }
        // The last key stays a value.
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    EXPECT_EQ(stored(QStringLiteral("SELECT tipo_chave || '|' || chave_pix FROM tavro_mat.fornecedor WHERE id_entidade = 500")),
              QStringLiteral("04|O'Brien %--"));
}

TEST_F(FornecedorRegrasTest, TabLeavesThePixKeyWithItsTextAndTheEditingKeysPass)
{
    abreExistente(QStringLiteral("forma_lancamento"), QStringLiteral("'P'"));
    const ChaveDigitada casos[] = {
        {1, QStringLiteral("joao@exemplo.com.br"), QStringLiteral("joao@exemplo.com.br")},
        {0, QStringLiteral("4899123"), QStringLiteral("+554899123")},
        // digits of other scripts (Arabic-Indic, full width) are no digits of a key
        {2, QString::fromUtf8("5299822472٥５5"), QStringLiteral("52998224725")},
    };
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        // The memo sits on this page, and the focus checks below need the page to be the one on
        // show.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsInformacoes"));
        for (const ChaveDigitada& c : casos) {
            SCOPED_TRACE(c.digitado.toStdString());
            parte<tavro::ui::TDBRadioGroup>(t, "rdgTipoChavePix")->SetItemIndex(c.tipo);
            parte<tavro::ui::TDBMemo>(t, "memChavePix")->setFocus();
            // A spare 9 is typed and then taken back with Backspace, which shows that the key
            // passes the filter. The case must leave room for it below the maximum: "+554899123"
            // has 10 characters, 11 with the 9. At the limit the 9 would be refused and Backspace
            // would eat a real character.
            TypeText(parte<tavro::ui::TDBMemo>(t, "memChavePix"), c.digitado + QStringLiteral("9"));
            QTest::keyClick(parte<tavro::ui::TDBMemo>(t, "memChavePix"), Qt::Key_Backspace);
            // The phone and document types drop a typed letter, so Ctrl+A shows that a shortcut on
            // a letter key still gets through. The selection must cover the whole key.
            QTest::keyClick(parte<tavro::ui::TDBMemo>(t, "memChavePix"), Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(parte<tavro::ui::TDBMemo>(t, "memChavePix")->textCursor().selectedText(), c.esperado);
            // Drops the selection, so that a Tab wrongly taken as text would add to the key and
            // not replace it.
            QTest::keyClick(parte<tavro::ui::TDBMemo>(t, "memChavePix"), Qt::Key_End, Qt::ControlModifier);
            // By default a Qt text editor puts a tab character into its text. Here Tab, and
            // Shift+Tab below, must move the focus on and leave the key as it was.
            QTest::keyClick(parte<tavro::ui::TDBMemo>(t, "memChavePix"), Qt::Key_Tab);
            EXPECT_NE(t.focusWidget(), parte<tavro::ui::TDBMemo>(t, "memChavePix"));
            EXPECT_EQ(parte<tavro::ui::TDBMemo>(t, "memChavePix")->toPlainText(), c.esperado);
            parte<tavro::ui::TDBMemo>(t, "memChavePix")->setFocus();
            QTest::keyClick(parte<tavro::ui::TDBMemo>(t, "memChavePix"), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_NE(t.focusWidget(), parte<tavro::ui::TDBMemo>(t, "memChavePix"));
            EXPECT_EQ(parte<tavro::ui::TDBMemo>(t, "memChavePix")->toPlainText(), c.esperado);
        }
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    EXPECT_EQ(stored(QStringLiteral("SELECT tipo_chave || '|' || chave_pix FROM tavro_mat.fornecedor WHERE id_entidade = 500")),
              QStringLiteral("03|52998224725"));
}

TEST_F(FornecedorRegrasTest, ThePixKeysExitRefusalsStopTheSave)
{
    abreExistente(QStringLiteral("forma_lancamento"), QStringLiteral("'P'"));
    // A key that can be typed under its type but is not valid for it: the e-mail has no at sign,
    // and the document has 9 digits where 11 or 14 are wanted.
    struct Caso {
        int tipo;
        QString chave;
        QString mensagem;
    };
    const Caso casos[] = {
        {1, QStringLiteral("sem.arroba"), QStringLiteral("Padrão tipo chave E-mail está incorreto! Por favor, verifique!")},
        {2, QStringLiteral("123456789"), QStringLiteral("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!")},
    };
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        for (const Caso& c : casos) {
            // Choosing the type also empties the memo, so the refused key of the case before does
            // not run into this one.
            parte<tavro::ui::TDBRadioGroup>(t, "rdgTipoChavePix")->SetItemIndex(c.tipo);
            QTest::keyClicks(parte<tavro::ui::TDBMemo>(t, "memChavePix"), c.chave);
            dialogs.expect(c.mensagem, Button::OK);
            t.B_Grava->click();
            EXPECT_TRUE(dialogs.verify());
            EXPECT_NE(t.ModalResult(), tavro::ui::mrOk);
            EXPECT_EQ(coluna("chave_pix"), QStringLiteral("-"));
        }
        parte<TQuery>(t, "qryFornecedor")->Cancel();
    }));
}

TEST_F(FornecedorRegrasTest, ThePurchaseBlockAndUnblockWriteTheHistoryAndFlipTheCaption)
{
    abreExistente();
    // Puts the supplier's whole history on one line, oldest first, as type:reason:user joined by
    // commas. A null reason shows as '-', and no history at all gives an empty string.
    auto historico = [this] {
        return stored(QStringLiteral(
            "SELECT coalesce(string_agg(tipo || ':' || coalesce(motivo, '-') || ':' || usuario, ',' ORDER BY sequencial_historico_bloqueio), '') "
            "FROM tavro_mat.historico_bloqueio_fornecedor WHERE codigo_fornecedor = 500"));
    };
    const QString usuario = value(QStringLiteral("SELECT upper(session_user)")).toString();
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        // Cancel writes nothing.
        dialogs.expectInput(QStringLiteral("Motivo: "), std::nullopt);
        parte<QToolButton>(t, "b_bloquear")->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_mat.historico_bloqueio_fornecedor")).toInt(), 0);
        EXPECT_EQ(parte<QToolButton>(t, "b_bloquear")->text(), QStringLiteral("&Bloquear Compra"));
        dialogs.expectInput(QStringLiteral("Motivo: "), QStringLiteral("O'Brien 100% -- atraso"));
        parte<QToolButton>(t, "b_bloquear")->click();
        EXPECT_EQ(parte<QToolButton>(t, "b_bloquear")->text(), QStringLiteral("Des&bloquear Compra"));
        // The list on the screen must be read again after each change: one row after the block,
        // two after the release.
        EXPECT_EQ(parte<TQuery>(t, "qryBloqueio")->RecordCount(), 1);
        dialogs.expectInput(QStringLiteral("Motivo: "), QString());
        parte<QToolButton>(t, "b_bloquear")->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(parte<QToolButton>(t, "b_bloquear")->text(), QStringLiteral("&Bloquear Compra"));
        EXPECT_EQ(parte<TQuery>(t, "qryBloqueio")->RecordCount(), 2);
    }));
    // %1 occurs twice and arg fills both places with the user. The percent sign in the reason is
    // followed by a space, so it is not taken for a place marker.
    EXPECT_EQ(historico(), QStringLiteral("B:O'Brien 100% -- atraso:%1,D:-:%1").arg(usuario));
}

TEST_F(FornecedorRegrasTest, ABlockOnANewSupplierStoresTheSupplierFirst)
{
    database->Commit();
    // Entity 500 is opened with no supplier row. The history row carries the supplier's code, so
    // the block has to store the supplier before it can write its own row.
    abre(500);
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        EXPECT_TRUE(parte<TQuery>(t, "qryFornecedor")->IsEmpty());
        dialogs.expectInput(QStringLiteral("Motivo: "), QStringLiteral("NOVO"));
        parte<QToolButton>(t, "b_bloquear")->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(parte<QToolButton>(t, "b_bloquear")->text(), QStringLiteral("Des&bloquear Compra"));
    }));
    // The join gives a line only if both rows were committed, and 500 shows that the new supplier
    // took the entity's code. The role link must also exist, exactly once.
    EXPECT_EQ(stored(QStringLiteral("SELECT f.codigo_fornecedor || '|' || h.tipo || '|' || h.motivo FROM tavro_mat.fornecedor f "
                                    "JOIN tavro_mat.historico_bloqueio_fornecedor h ON h.codigo_fornecedor = f.codigo_fornecedor "
                                    "WHERE f.id_entidade = 500")),
              QStringLiteral("500|B|NOVO"));
    EXPECT_EQ(links(500, Papel::Fornecedor), 1);
}

TEST_F(FornecedorRegrasTest, TypedQuotesPercentAndDashesStayValues)
{
    abreExistente();
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        auto* vendedor = qobject_cast<QLineEdit*>(t.Controle(QStringLiteral("dbeVendedor")));
        ASSERT_NE(vendedor, nullptr);
        vendedor->setFocus();
        // Goes through the real edit control and not through define, so the text takes the same
        // path as a user's typing. The quote, percent sign and dashes would upset SQL built by
        // joining strings.
        QTest::keyClicks(vendedor, QStringLiteral("D'AVILA 50% -- X"));
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    EXPECT_EQ(stored(QStringLiteral("SELECT nome_vendedor FROM tavro_mat.fornecedor WHERE id_entidade = 500")),
              QStringLiteral("D'AVILA 50% -- X"));
}

TEST_F(FornecedorRegrasTest, AnUnknownBankCodeEmptiesTheNameAndKeepsTheAgencyDisabled)
{
    abreExistente(QStringLiteral("codigo_banco"), QStringLiteral("341"));
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        EXPECT_EQ(texto(t, "DESCRICAO_BANCO"), QStringLiteral("ITAU UNIBANCO"));
        EXPECT_TRUE(t.Controle(QStringLiteral("dbeAgencia"))->isEnabled());
        define(t, "CODIGO_BANCO", 999);
        // define changes the field but does not look up the bank, so the exit handler is run by
        // hand. For an unknown code it must clear the old name and disable the agency; for a known
        // one it does the reverse.
        Acesso<Tela>::dbeBancoExit(t, t.Controle(QStringLiteral("dbeBanco")));
        EXPECT_EQ(texto(t, "DESCRICAO_BANCO"), QString());
        EXPECT_FALSE(t.Controle(QStringLiteral("dbeAgencia"))->isEnabled());
        define(t, "CODIGO_BANCO", 756);
        Acesso<Tela>::dbeBancoExit(t, t.Controle(QStringLiteral("dbeBanco")));
        EXPECT_EQ(texto(t, "DESCRICAO_BANCO"), QStringLiteral("SICOOB"));
        EXPECT_TRUE(t.Controle(QStringLiteral("dbeAgencia"))->isEnabled());
        t.B_Grava->click();
    }));
    EXPECT_EQ(stored(QStringLiteral("SELECT codigo_banco::text FROM tavro_mat.fornecedor WHERE id_entidade = 500")),
              QStringLiteral("756"));
}
