// The coded fields' table on a test table: each variant of the dialog and of the write, the exit's
// rules, and typed or searched text that stays a value.

#include "../cliente/cliente_acesso.h"
#include "../papeis/papeis_fixture.h"
#include "../campos_vazios.h"

#include "entities/cliente/u_entidade2_cliente.h"
#include "entities/kit/campo_codificado.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro::entities;
using papeistest::PapeisTest;
using tavro::ui::Button;
using tavro::ui::TDBEdit;
using tavro::ui::TForm;

namespace {

// Exercises the lookup behind a coded edit: a button or F3 opens a search dialog, the pick writes
// code and description to the dataset, and leaving the edit refreshes the description of a typed
// code. The first fixture builds scratch tables, and liga binds one field definition to a fresh
// form over a shared cached query. The second fixture opens the role screens and gives
// EsvaziaTodos a table of what an emptied code does to its description. Bindings go before the
// form, and the form before the query, whenever they are torn down.
class CampoCodificadoTest : public PapeisTest {
protected:
    void SetUp() override
    {
        PapeisTest::SetUp();
        // The key id_tipo and the column codigo_tipo differ by 100 (1 and 101), so a test can tell
        // which of the two was written.
        exec(
            QStringLiteral("CREATE TABLE teste_tipo (id_tipo numeric PRIMARY KEY, codigo_tipo numeric, descricao varchar(60), "
                           "numero_cbo varchar(10), codigo_empresa numeric)"));
        // Row 2 holds a quote and a double dash, which would break or cut short a statement if the
        // text were pasted into it. Row 3 belongs to company 2, so that a search limited to
        // company 1 has something to leave out.
        exec(QStringLiteral(
            "INSERT INTO teste_tipo VALUES (1, 101, 'CARCACA', '7825', 1), (2, 102, 'O''BRIEN -- MIUDOS', '7826', 1), "
            "(3, 103, 'OUTRA EMPRESA', '1111', 2)"));
        exec(
            QStringLiteral("CREATE TABLE teste_linha (id numeric PRIMARY KEY, codigo_empresa numeric, id_tipo numeric, "
                           "descricao_tipo varchar(60), numero_cbo varchar(10), texto varchar(40))"));
        // The single row the form works on; its code and description start as null.
        exec(QStringLiteral("INSERT INTO teste_linha (id, codigo_empresa) VALUES (1, 1)"));
        // Owns the query and the data source, so one reset in TearDown frees both.
        dono = std::make_unique<QObject>();
        q = new TQuery(dono.get());
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        // The parameter lets a test empty the dataset without deleting anything: with 0 the row of
        // id 1 is found, with 10 none is.
        q->SQL().SetText(QStringLiteral("SELECT * FROM teste_linha WHERE id >= :minimo ORDER BY id"));
        q->ParamByName(QStringLiteral("minimo")).SetAsFloat(0);
        // Posted changes stay in memory, which lets a test return to the untouched row with
        // CancelUpdates between its cases.
        q->SetCachedUpdates(true);
        fonte = new TDataSource(dono.get());
        fonte->SetDataSet(q);
        q->Open();
    }
    // A screen of two coded fields on the test row, shown and active.
    void criaTela()
    {
        // The bindings point to the form's widgets, so they go first; then the old form is deleted
        // with its children. On the first call both are null and nothing happens.
        campos.reset();
        delete tela;
        tela = new tavro::ui::TForm(nullptr);
        tela->setObjectName(QStringLiteral("F_Teste"));
        auto* l = new QVBoxLayout(tela);
        for (const char* nome : {"edTipo", "edTexto"}) {
            auto* e = new TDBEdit(tela);
            e->setObjectName(QString::fromLatin1(nome));
            e->SetDataSource(fonte);
            e->SetDataField(QString::fromLatin1(nome) == QLatin1String("edTipo") ? QStringLiteral("ID_TIPO")
                                                                                 : QStringLiteral("TEXTO"));
            l->addWidget(e);
        }
        for (const char* nome : {"btTipo", "btTexto"}) {
            auto* b = new QToolButton(tela);
            b->setObjectName(QString::fromLatin1(nome));
            l->addWidget(b);
        }
        tela->show();
        tela->activateWindow();
        // Qt delivers focus events to the widgets of an active window, and the exits and the F3
        // key depend on them, so there is no use in going on without it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela));
    }
    void TearDown() override
    {
        // The order matters: the bindings refer to the form and the query, and the edits on the
        // form refer to the data source that goes with dono. The base comes last, as it set up the
        // database they all use.
        campos.reset();
        delete tela;
        dono.reset();
        PapeisTest::TearDown();
    }
    // The type field, looked up by its id; an emptied code keeps the description.
    static TCampoCodificado tipo()
    {
        // In order: the field of the code, the field of the description, the lookup table, the
        // column read from it, its key, and whether that key is numeric. Code 1 in ID_TIPO
        // therefore puts CARCACA into DESCRICAO_TIPO.
        TCampoCodificado c{QStringLiteral("ID_TIPO"),   QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("teste_tipo"),
                           QStringLiteral("descricao"), QStringLiteral("id_tipo"),        true};
        // Must be set, because a field that leaves it undefined is refused when it is bound.
        c.vazio = TCodigoVazio::Mantem;
        return c;
    }
    // The last argument is the position of the code among the selected columns, counted from 1: it
    // is 2 for a query that selects the description and then the id, and 1 for the reverse.
    static TPesquisaCodigo dialogo(TDialogoPesquisa variante, const char* sql, int resultado)
    {
        TPesquisaCodigo p;
        p.variante = variante;
        p.sql = QString::fromUtf8(sql);
        p.resultado = resultado;
        return p;
    }
    // Starts from a new form on each call, so no handler of an earlier case stays connected. It
    // can be called repeatedly within one test.
    void liga(const TCampoCodificado& campo, const char* edit = "edTipo", const char* botao = "btTipo")
    {
        criaTela();
        campos = std::make_unique<TCamposCodificados>([this] { return static_cast<TDataSet*>(q); },
                                                      std::vector<TCampoTela>{{edit, botao, campo}});
        campos->Liga(tela);
    }
    TDBEdit* edit(const char* nome) { return tela->findChild<TDBEdit*>(QString::fromLatin1(nome)); }
    QToolButton* botao(const char* nome) { return tela->findChild<QToolButton*>(QString::fromLatin1(nome)); }
    // A null field reads as an empty text here, which is how the cases below express that nothing
    // was written.
    QString texto(const char* campo) { return q->FieldByName(QString::fromLatin1(campo))->AsString(); }
    // Accepts the row of the open lookup whose column coluna holds valor.
    static void aceita(TForm& f, const char* coluna, const QVariant& valor)
    {
        // The cast goes to the base the search dialogs share, so one helper serves every variant;
        // a form of another kind makes the cast throw.
        auto& d = dynamic_cast<tavro::framework::TPesquisaBase&>(f);
        // OK takes the row the dialog's query stands on, so the query has to be moved first. The
        // column is the alias given in the SELECT, accents included.
        ASSERT_TRUE(d.Query->Locate(QString::fromUtf8(coluna), valor)) << valor.toString().toStdString();
        d.B_OK->click();
    }

    // The raw pointers q and fonte below belong to this object and are valid until it is reset.
    std::unique_ptr<QObject> dono;
    // Deleted by hand in criaTela and TearDown, because it is created without a parent.
    tavro::ui::TForm* tela = nullptr;
    TQuery* q = nullptr;
    TDataSource* fonte = nullptr;
    std::unique_ptr<TCamposCodificados> campos;
};

}  // namespace

TEST_F(CampoCodificadoTest, TheOlderDialogTakesTheCompanyFromTheRowAndItsWordSearchStaysAValue)
{
    TCampoCodificado c = tipo();
    c.dialogo = dialogo(TDialogoPesquisa::PesquisaGlobal,
                        "SELECT descricao \"Descrição\", id_tipo \"Código\" FROM teste_tipo "
                        "WHERE codigo_empresa = :codigo_empresa AND descricao LIKE :wordsearch",
                        2);
    // Names the field of the current row that fills :codigo_empresa. The row has company 1, so
    // types 1 and 2 are offered and type 3 is not. The other parameter, :wordsearch, gets its text
    // from the dialog.
    c.dialogo.parametros = {QStringLiteral("CODIGO_EMPRESA")};
    c.escrita = TEscritaCodigo::Inteiro;
    // A further pair of dataset field and lookup column, filled from the picked type as well: type
    // 2 brings 7826.
    c.extras = {{QStringLiteral("NUMERO_CBO"), QStringLiteral("numero_cbo")}};
    liga(c);
    // The handler is registered before the key is pressed, because it runs inside the dialog while
    // the key press is still being handled.
    dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [](TForm& f) {
        auto& d = dynamic_cast<TF_PesquisaGlobal&>(f);
        EXPECT_EQ(d.Query->RecordCount(), 2) << "only the row's company";
        // Typed in lower case although the stored text is in capitals, so the search must match
        // across case and still treat the quote and the dashes as plain characters.
        d.Word_Search->setText(QStringLiteral("o'brien --"));
        d.B_Pesquisa->click();
        EXPECT_EQ(d.Query->RecordCount(), 1);
        aceita(f, "Código", 2);
    });
    // F3 in the edit opens the same dialog as the button.
    QTest::keyClick(edit("edTipo"), Qt::Key_F3);
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(q->State(), dsEdit) << "a pick on a browsed row puts it into edit";
    EXPECT_EQ(texto("ID_TIPO"), QStringLiteral("2"));
    EXPECT_EQ(texto("DESCRICAO_TIPO"), QStringLiteral("O'BRIEN -- MIUDOS"));
    EXPECT_EQ(texto("NUMERO_CBO"), QStringLiteral("7826")) << "the extra after the description";
    // After the dialog closes, the user is back in the edit, ready to type on or to leave it.
    EXPECT_EQ(tela->focusWidget(), edit("edTipo"));
}

TEST_F(CampoCodificadoTest, TheSearchPanelDialogs)
{
    // Each case starts from the same field and dialog, lets ajusta change them, and states the
    // code, the description and the dataset state that must result. A null escolha presses the
    // cancel button; any other value is looked for under "Código".
    struct Caso {
        const char* nome;
        TDialogoPesquisa variante;
        bool vazio;        // the dataset has no row
        QVariant escolha;  // Null: cancelled
        std::function<void(TCampoCodificado&)> ajusta;
        const char* idEsperado;
        const char* descricaoEsperada;
        TDataSetState estado;
    };
    // Two cases end with an empty description for different reasons. Without the exit, code 1 is
    // written but nothing looks CARCACA up, as the description is the exit's work. With the focus
    // condition, the edit is disabled, so not even the code is written and the row stays browsed.
    const Caso casos[] = {
        {"a cancelled pick changes nothing", TDialogoPesquisa::PesquisaGlobal2, false, QVariant(), {}, "", "", dsBrowse},
        {"a pick on an empty dataset inserts", TDialogoPesquisa::PesquisaGlobal2, true, 1, {}, "1", "CARCACA", dsInsert},
        {"the ordered dialog", TDialogoPesquisa::PesquisaGlobal5, false, 2,
         [](TCampoCodificado& c) { c.dialogo.ordem = QStringLiteral("Descrição"); }, "2", "O'BRIEN -- MIUDOS", dsEdit},
        {"the code translated before it is written", TDialogoPesquisa::PesquisaGlobal2, false, 103,
         [](TCampoCodificado& c) {
             // Replaces the query, so that the dialog now offers codigo_tipo instead of the key.
             c.dialogo.sql = QStringLiteral("SELECT codigo_tipo \"Código\", descricao \"Descrição\" FROM teste_tipo");
             // Turns the picked code into the key before the write: 103 is found in codigo_tipo
             // and gives id_tipo 3, from which the exit then reads OUTRA EMPRESA.
             c.traduz = [](const QVariant& v) {
                 return BuscaCampo(QStringLiteral("teste_tipo"), QStringLiteral("id_tipo"), QStringLiteral("codigo_tipo"), {}, v);
             };
         },
         "3", "OUTRA EMPRESA", dsEdit},
        {"the button without the exit", TDialogoPesquisa::PesquisaGlobal2, false, 1,
         [](TCampoCodificado& c) { c.botaoSemSaida = true; }, "1", "", dsEdit},
        {"written only when the edit can take the focus", TDialogoPesquisa::PesquisaGlobal2, false, 1,
         [](TCampoCodificado& c) { c.soComFoco = true; }, "", "", dsBrowse},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Drops the previous case's pick, or its inserted row, before closing; the parameter is
        // then changed while the query is closed, so that the reopening takes it up.
        q->CancelUpdates();
        q->Close();
        q->ParamByName(QStringLiteral("minimo")).SetAsFloat(k.vazio ? 10 : 0);
        q->Open();
        TCampoCodificado c = tipo();
        c.dialogo = dialogo(k.variante, "SELECT id_tipo \"Código\", descricao \"Descrição\" FROM teste_tipo", 1);
        c.dialogo.coluna = 2;
        if (k.ajusta)
            k.ajusta(c);
        // Comes after ajusta, so that the binding is made from the field as the case wants it.
        liga(c);
        // A disabled widget cannot take the focus, which is the condition under test when
        // soComFoco is set; the edit stays enabled in the other cases.
        edit("edTipo")->setEnabled(!c.soComFoco);
        // The form's name follows from the variant: one case uses the ordered dialog, the rest use
        // the plain one.
        const QString nome = k.variante == TDialogoPesquisa::PesquisaGlobal5 ? QStringLiteral("F_PesquisaGlobal5")
                                                                             : QStringLiteral("F_PesquisaGlobal2");
        dialogs.expectForm(nome, [&](TForm& f) {
            if (k.escolha.isNull())
                dynamic_cast<tavro::framework::TPesquisaBase&>(f).B_Cancela->click();
            else
                aceita(f, "Código", k.escolha);
        });
        // The dialog runs inside this click, so when it returns the pick has been written or given
        // up and the fields can be read at once.
        botao("btTipo")->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(texto("ID_TIPO"), QString::fromLatin1(k.idEsperado));
        EXPECT_EQ(texto("DESCRICAO_TIPO"), QString::fromLatin1(k.descricaoEsperada));
        EXPECT_EQ(q->State(), k.estado);
    }
}

TEST_F(CampoCodificadoTest, TheExitOfATypedCode)
{
    // The code is put straight into the dataset and the exit is run by name, so a case needs no
    // typing and no change of focus. The flag editando tells whether the row is still in edit when
    // the exit runs.
    struct Caso {
        const char* nome;
        const char* edit;
        TCampoCodificado campo;
        const char* coluna;  // where the code is typed
        QVariant codigo;
        bool editando;
        const char* descricao;  // DESCRICAO_TIPO before the exit
        const char* esperada;   // and after it
    };
    // Here the key is the description and the result is numero_cbo, so the text O'BRIEN -- MIUDOS
    // must come back as 7826. That happens only if the quote and the dashes are compared as part
    // of the value.
    TCampoCodificado porTexto = tipo();  // the description of the type named in the text, by its name
    porTexto.campoCodigo = QStringLiteral("TEXTO");
    porTexto.campo = QStringLiteral("numero_cbo");
    porTexto.chave = QStringLiteral("descricao");
    porTexto.chaveNumerica = false;
    // Same field, but matched against a numeric column. Text that is no number can match nothing,
    // so the old description is emptied as for an unknown code, and no conversion error may reach
    // the user.
    TCampoCodificado numericoPorTexto = porTexto;  // a numeric key typed as text
    numericoPorTexto.chave = QStringLiteral("codigo_tipo");
    numericoPorTexto.chaveNumerica = true;
    TCampoCodificado limpa = tipo();
    limpa.vazio = TCodigoVazio::Limpa;
    // A typed code without a match, such as 99, empties the description whatever the field's rule
    // is; the rule decides for a missing code alone. Two blanks count as missing too.
    const Caso casos[] = {
        {"a known code", "edTipo", tipo(), "ID_TIPO", 1, true, "", "CARCACA"},
        {"an unknown code empties the description", "edTipo", tipo(), "ID_TIPO", 99, true, "ANTIGA", ""},
        {"a browsed row: nothing written", "edTipo", tipo(), "ID_TIPO", 1, false, "ANTIGA", "ANTIGA"},
        {"no code, on a field that empties: emptied", "edTipo", limpa, "ID_TIPO", QVariant(), true, "ANTIGA", ""},
        {"no code, on a field that keeps: kept", "edTipo", tipo(), "ID_TIPO", QVariant(), true, "ANTIGA", "ANTIGA"},
        {"an emptied text, on a field that keeps: kept", "edTexto", porTexto, "TEXTO", QStringLiteral("  "), true, "ANTIGA",
         "ANTIGA"},
        {"a quote and -- in a typed code stay a value", "edTexto", porTexto, "TEXTO", QStringLiteral("O'BRIEN -- MIUDOS"), true,
         "", "7826"},
        {"letters in a numeric code: no description, no error", "edTexto", numericoPorTexto, "TEXTO",
         QStringLiteral("1' OR '1'='1"), true, "ANTIGA", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Undoes what the previous case left in the cache, so that each one starts from the stored
        // row.
        q->CancelUpdates();
        q->Edit();
        // The old description is set before the code, to show afterwards whether the exit kept,
        // replaced or emptied it.
        q->FieldByName(QStringLiteral("DESCRICAO_TIPO"))->SetAsString(QString::fromLatin1(k.descricao));
        q->FieldByName(QString::fromLatin1(k.coluna))->SetValue(k.codigo);
        // The post ends the edit and leaves the values in the cache. Code 1 would give CARCACA, so
        // a description that stays ANTIGA proves that the exit did not write to a browsed row.
        if (!k.editando)
            q->Post();
        liga(k.campo, k.edit, k.edit == QLatin1String("edTipo") ? "btTipo" : "btTexto");
        // The true result matters as much as the text: the exit has to run to its end, also for
        // letters in a numeric code.
        EXPECT_TRUE(roda([&] { campos->Saida(QString::fromLatin1(k.edit)); }));
        EXPECT_EQ(texto("DESCRICAO_TIPO"), QString::fromLatin1(k.esperada));
    }
}

TEST_F(CampoCodificadoTest, AnExitThatAbortsKeepsTheFocusAndTheCode)
{
    TCampoCodificado c = tipo();
    // A check of the field's own that refuses type 3 by showing a warning and aborting; for other
    // types it does nothing and the exit completes.
    c.verifica = [](TDataSet* ds) {
        if (ds->FieldByName(QStringLiteral("ID_TIPO"))->AsInteger() == 3) {
            tavro::ui::MessageDlg(QStringLiteral("Tipo de outra empresa!"), tavro::ui::MsgKind::Warning, tavro::ui::kOK);
            ::Abort();
        }
    };
    liga(c);
    edit("edTipo")->setFocus();
    q->Edit();
    q->FieldByName(QStringLiteral("ID_TIPO"))->SetAsInteger(3);
    // Leaving the edit: the check refuses and the edit keeps the focus.
    dialogs.expect(QStringLiteral("Tipo de outra empresa!"), Button::OK);
    // Moving the focus is what sets off the exit here, unlike in the tests that call Saida
    // directly. The refusal has to pull the focus back from the button.
    botao("btTexto")->setFocus();
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(tela->focusWidget(), edit("edTipo"));
    EXPECT_EQ(texto("ID_TIPO"), QStringLiteral("3"));
    // The description has been filled although the check refused, so the lookup comes before the
    // check and the abort does not undo it.
    EXPECT_EQ(texto("DESCRICAO_TIPO"), QStringLiteral("OUTRA EMPRESA"));
    // A button name that is not in the table raises an exception instead of being passed over, so
    // a misspelt name shows up at once.
    EXPECT_THROW(campos->Clique(QStringLiteral("btNenhum")), ::Exception);
}

// A field that does not say what its emptied code does, or says its own exit decides without
// having one (or has one and says otherwise), is refused when it is bound and when its plain exit
// runs.
TEST_F(CampoCodificadoTest, AFieldMustSayWhatItsEmptiedCodeDoes)
{
    // Pairs a rule for the emptied code with the presence of an exit of the field's own, and says
    // whether the binding accepts the two together.
    struct Caso {
        const char* nome;
        TCodigoVazio vazio;
        bool saidaPropria;
        bool aceito;
    };
    // Four pairs are accepted: Propria with an exit of its own, and Mantem, Limpa and SemDescricao
    // without one. Indefinido is refused either way, as is an own exit beside a rule other than
    // Propria.
    const Caso casos[] = {
        {"not said", TCodigoVazio::Indefinido, false, false},
        {"not said, with an exit of its own", TCodigoVazio::Indefinido, true, false},
        {"its own exit, without one", TCodigoVazio::Propria, false, false},
        {"kept, with an exit of its own", TCodigoVazio::Mantem, true, false},
        {"emptied, with an exit of its own", TCodigoVazio::Limpa, true, false},
        {"kept", TCodigoVazio::Mantem, false, true},
        {"emptied", TCodigoVazio::Limpa, false, true},
        {"its own exit", TCodigoVazio::Propria, true, true},
        {"no description", TCodigoVazio::SemDescricao, false, true},
        {"no description, with an exit of its own", TCodigoVazio::SemDescricao, true, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TCampoCodificado c = tipo();
        c.vazio = k.vazio;
        // An empty function is enough, since it is the presence of the exit that is judged and not
        // what it does.
        if (k.saidaPropria)
            c.saida = [](TDataSet*) {};
        criaTela();
        // Building the table is enough to be refused; Liga is not called, so a wrong field fails
        // before it is attached to a form.
        auto tabela = [&] { return TCamposCodificados([this] { return static_cast<TDataSet*>(q); }, {{"edTipo", "btTipo", c}}); };
        auto uma = [&] {
            // The second way to bind, one field without a table, has to apply the same rule, or a
            // screen could get round it.
            LigaCampoCodificado(
                edit("edTipo"), botao("btTipo"), [this] { return static_cast<TDataSet*>(q); }, c);
        };
        if (k.aceito) {
            EXPECT_NO_THROW(tabela());
            EXPECT_NO_THROW(uma());
        } else {
            EXPECT_THROW(tabela(), ::Exception);
            EXPECT_THROW(uma(), ::Exception);
        }
    }
    // The plain exit of a field that does not say it: refused, nothing written.
    TCampoCodificado c = tipo();
    c.vazio = TCodigoVazio::Indefinido;
    q->Edit();
    q->FieldByName(QStringLiteral("DESCRICAO_TIPO"))->SetAsString(QStringLiteral("ANTIGA"));
    // Calls the plain exit's work without binding the field, so the rule must hold here as well,
    // and it must be checked before the description is touched.
    EXPECT_THROW(PreencheDescricao(q, c), ::Exception);
    EXPECT_EQ(texto("DESCRICAO_TIPO"), QStringLiteral("ANTIGA"));
    // The plain exit of a field without a description: a known code looks nothing up, writes nothing.
    c.vazio = TCodigoVazio::SemDescricao;
    // Type 1 exists and would give CARCACA if it were looked up, so an unchanged ANTIGA shows that
    // the lookup was skipped, not that it failed.
    q->FieldByName(QStringLiteral("ID_TIPO"))->SetAsFloat(1);
    EXPECT_NO_THROW(SaidaCampo(q, c));
    EXPECT_EQ(texto("DESCRICAO_TIPO"), QStringLiteral("ANTIGA"));
}

// ---------------------------------------------------------------- every screen's coded fields

namespace {

using campostest::EsvaziaTodos;
using campostest::Limpa;
using campostest::Mantem;
using campostest::Propria;
using campostest::TLinhaVazio;

// Opens the real role screens and checks each coded edit against a table. A line names the edit,
// the field of its code, where its description is held and the rule expected; the Propria lines
// carry one more flag. A coded field added to a screen, or a changed rule, needs its line here.
class CamposDasTelasTest : public PapeisTest {
protected:
    // The screen of the role opened on a stored role row of entity id.
    void papelAberto(int id, Papel p, const QString& titulo, std::initializer_list<TLinhaVazio> linhas)
    {
        entidade(id, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FRIGORÍFICO SERRANO LTDA"));
        papel(id, p);
        database->Commit();
        abre(id);
        EXPECT_TRUE(abrePapel<TForm>(p, titulo, [&](TForm& t) {
            // Runs before the question is queued, as the emptying itself is not expected to ask
            // anything.
            EsvaziaTodos(t, linhas);
            // The emptied codes leave the row changed, so closing asks whether to save; the answer
            // No leaves the stored role row as it was.
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
        }));
    }
};

}  // namespace

TEST_F(CamposDasTelasTest, TheCooperativeMemberEmptiesTheBankAndAccountOfAnEmptiedCode)
{
    // The rule belongs to the screen and not to the code: the bank's description is emptied here,
    // kept on the employee and supplier screens, and left to an own exit on the carrier's.
    papelAberto(
        1, Papel::Cooperado, QStringLiteral("Detalhes Cooperado"),
        {{"DBEdit2", "CODIGO_BANCO", "NOME_BANCO", Limpa}, {"DBEdit19", "NUMERO_CONTA", "DESCRICAO_CONTA_CONTABIL", Limpa}});
}

TEST_F(CamposDasTelasTest, TheAdvisorEmptiesBothTypesOfAnEmptiedCode)
{
    // Both types are Limpa here. The agent's screen has the same two code fields with other rules,
    // so lines cannot be carried over from one screen to the next.
    papelAberto(1, Papel::Assessor, QStringLiteral("Entidade Assessor Pecuário"),
                {{"DBEdit1", "ID_TIPO_COMISSAO", "DESCRICAO_TIPO_COMISSAO", Limpa},
                 {"DBEdit2", "ID_TIPO_FECHAMENTO_COMISSAO", "DESCRICAO_TIPO_FECHAMENTO", Limpa}});
}

TEST_F(CamposDasTelasTest, TheAgent)
{
    // All three kinds of rule meet on this screen: DBEdit5 keeps its description, dbObjCusto
    // empties it and the others decide in their own exits.
    papelAberto(1, Papel::Representante, QStringLiteral("Agente"),
                {{"DBEdit1", "ID_TIPO_COMISSAO", "DESCRICAO_TIPO_COMISSAO", Propria, false},
                 {"DBEdit5", "ID_TIPO_FECHAMENTO_COMISSAO", "DESC_TIPO_FECHAMENTO_COMISSAO", Mantem},
                 {"DBEdit7", "ID_TIPO_COMISSAO_EQUIPE", "DESCRICAO_TIPO_COMISSAO_EQUIPE", Propria, true},
                 {"DBEdit19", "NUMERO_CONTA", "DESCRICAO_CONTA", Propria, true},
                 {"dbObjCusto", "CODIGO_OBJETO_CUSTO", "DESCRICAO_OBJ_CUSTO", Limpa},
                 {"dbdtCODIGO_GERENTE", "CODIGO_GERENTE", "lblGerente", Propria, true}});
}

TEST_F(CamposDasTelasTest, TheSupplier)
{
    // The history code is the one plain field here that empties its description; the ledger
    // account and the two models decide in their own exits.
    papelAberto(
        1, Papel::Fornecedor, QStringLiteral("Fornecedor"),
        {{"DBEdit26", "ID_LAYOUT_ORDEM_COMPRA", "LAYOUT_ORDEM_COMPRA", Mantem},
         {"DBEdit31", "CODIGO_TIPO_FORNECEDOR", "DESCRICAO", Mantem},
         {"dbeBanco", "CODIGO_BANCO", "DESCRICAO_BANCO", Mantem},
         {"dbeContaContabil", "CONTA", "DESCRICAO_CONTA", Propria, true},
         {"DBEdit3", "CODIGO_HISTORICO", "DESCRICAO_HISTORICO", Limpa},
         {"DBE_RecModeloArquivoFornecedor", "ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_MODELO_ARQUIVO", Propria, true},
         {"DBE_RecModeloEtiquetaFornecedor", "ID_LAYOUT_ETIQUETA_TERCEIROS", "DESCRICAO_MODELO_ETIQUETA", Propria, true}});
}

TEST_F(CamposDasTelasTest, TheEmployee)
{
    // The three Limpa lines are the ledger account, the insurer and FPAS, the same three that the
    // lifecycle test of this screen expects to be emptied. CODIGO_FUNCAO appears twice because two
    // edits, DBECodigoFuncao and DBEdit57, share that code and its description, and each has an
    // exit to check.
    papelAberto(1, Papel::Funcionario, QStringLiteral("F_Entidade2_Funcionario"),
                {{"dbeEmpresa", "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", Propria, false},
                 {"dbeObjCusto", "CODIGO_OBJETO_CUSTO", "DESCRICAO_OBJETO_CUSTO", Mantem},
                 {"DBEdit2", "NUMERO_CONTA", "DESCRICAO_CONTA", Limpa},
                 {"DBECodigoFuncao", "CODIGO_FUNCAO", "DESCRICAO_FUNCAO", Mantem},
                 {"edtSeguradora", "ID_SEGURADORA", "NOME_SEGURADORA", Limpa},
                 {"DBEdit1", "ID_TIPO_FOLHA", "DESCRICAO_TIPO_FOLHA", Mantem},
                 {"DBEdit3", "ID_SINDICATO", "NOME_SINDICATO", Mantem},
                 {"DBEdit4", "ID_TIPO_FUNCIONARIO", "DESCRICAO_TIPO_FUNCIONARIO", Mantem},
                 {"DBEdit5", "ID_CARGO", "DESCRICAO_CARGO", Mantem},
                 {"DBEdit6", "ID_HORARIO_TRABALHO", "DESCRICAO_HORARIO_TRABALHO", Mantem},
                 {"DBEdit7", "CODIGO_GRAU_INSTRUCAO", "DESCRICAO_GRAU_INSTRUCAO", Mantem},
                 {"DBEdit8", "ID_TIPO_PAGAMENTO", "DESCRICAO_TIPO_PAGAMENTO", Mantem},
                 {"DBEdit9", "CODIGO_BANCO", "NOME_BANCO", Mantem},
                 {"DBEdit12", "CODIGO_VINCULO_EMPREGATICIO", "DESCRICAO_VINCULO_EMPREGATICIO", Mantem},
                 {"DBEdit13", "ID_JORNADA_TRABALHO", "DESCRICAO_JORNADA_TRABALHO", Mantem},
                 {"DBEdit14", "CODIGO_FPAS", "DESCRICAO_FPAS", Limpa},
                 {"DBEdit46", "CODIGO_OCORRENCIA_SEFIP", "DESCRICAO_OCORRENCIA_SEFIP", Mantem},
                 {"DBEdit47", "ID_CATEGORIA_TRABALHADOR", "DESCRICAO_CATEGORIA", Mantem},
                 {"DBEdit44", "ID_PLANO_SAUDE", "DESCRICAO_PLANO_SAUDE", Mantem},
                 {"DBEdit57", "CODIGO_FUNCAO", "DESCRICAO_FUNCAO", Mantem},
                 {"DBEdit15", "ID_CAGED_ADMISSAO", "DESCRICAO_CAGEDA", Mantem}});
}

TEST_F(CamposDasTelasTest, TheThirdParty)
{
    // Shares several edit names with the employee's screen, but not their number or order: marital
    // status and the FGTS bank are emptied, while the bank in DBEdit9 keeps its description.
    papelAberto(1, Papel::Terceiro, QStringLiteral("F_Entidade2_Terceiro"),
                {{"dbeEmpresa", "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", Propria, false},
                 {"DBECodigoFuncao", "CODIGO_FUNCAO", "DESCRICAO_FUNCAO", Mantem},
                 {"DBEdit35", "CODIGO_NACIONALIDADE", "DESCRICAO_NACIONALIDADE", Mantem},
                 {"DBEdit43", "CODIGO_COR_RACA", "DESCRICAO_COR_RACA", Mantem},
                 {"DBEdit37", "CODIGO_ESTADO_CIVIL", "DESCRICAO_ESTADO_CIVIL", Limpa},
                 {"DBEdit40", "CODIGO_NACIONALIDADE_MAE", "DESCRICAO_NACIONALIDADE_MAE", Mantem},
                 {"DBEdit42", "CODIGO_NACIONALIDADE_PAI", "DESCRICAO_NACIONALIDADE_PAI", Mantem},
                 {"DBEdit45", "CODIGO_BANCO_FGTS", "NOME_BANCO_FGTS", Limpa},
                 {"edtSeguradora", "ID_SEGURADORA", "NOME_SEGURADORA", Limpa},
                 {"DBEdit7", "CODIGO_GRAU_INSTRUCAO", "DESCRICAO_GRAU_INSTRUCAO", Mantem},
                 {"DBEdit8", "ID_TIPO_PAGAMENTO", "DESCRICAO_TIPO_PAGAMENTO", Mantem},
                 {"DBEdit9", "CODIGO_BANCO", "NOME_BANCO", Mantem},
                 {"DBEdit12", "CODIGO_VINCULO_EMPREGATICIO", "DESCRICAO_VINCULO_EMPREGATICIO", Mantem},
                 {"DBEdit47", "ID_CATEGORIA_TRABALHADOR", "DESCRICAO_CATEGORIA", Mantem}});
}

TEST_F(CamposDasTelasTest, TheCarrier)
{
    // The carrier's test needs a company on file and set as the session's current one before the
    // screen opens. Both steps run ahead of papelAberto, whose commit then covers the new company
    // too.
    exec(QStringLiteral("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'FRIGORIFICO UM')"));
    exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
    papelAberto(1, Papel::Transportadora, QStringLiteral("Detalhes Transportadora"),
                {{"edtSituacaoTributariaPisCofins", "SITUACAO_TRIBUTARIA_PIS_COFINS", "DESC_SITUACAO_PIS_COFIS", Propria, true},
                 {"dbeEmpresaLocalPag", "EMPRESA_LOCAL_PAGAR", "DESCRICAO_LOCAL_PAGAR", Propria, true},
                 {"dbeEspecieTituloPag", "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO", Propria, true},
                 {"dbeContaContabilPag", "CODIGO_EMPENHO_PAGAR", "DESCRICAO_EMPENHO", Propria, true},
                 {"dbeBanco", "CODIGO_BANCO", "DESCRICAO_BANCO", Propria, false},
                 {"edtGerente", "CODIGO_GERENTE", "NOME_GERENTE", Propria, true},
                 {"edtAutoTextoTransp", "ID_AUTO_TEXTO", "lblAutoTextoTransp", Propria, true}});
}

TEST_F(CamposDasTelasTest, TheCustomerAndItsLedgerAccountPerOrderCategory)
{
    entidade(1, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FRIGORÍFICO SERRANO LTDA"));
    papel(1, Papel::Cliente);
    database->Commit();
    abre(1);
    // Opens the screen directly instead of through papelAberto, because a second form has to be
    // opened and checked while the customer's is still up.
    EXPECT_TRUE(abrePapel<TF_Entidade2_Cliente>(Papel::Cliente, QStringLiteral("Entidade Cliente"), [&](TF_Entidade2_Cliente& c) {
        EsvaziaTodos(c, {{"dbeRegiaoVenda", "SEQUENCIAL_REGIAO_VENDA", "DESCRICAO_REGIAO", Mantem},
                         {"DBEdit19", "CODIGO_SETOR_ENTREGA", "DESCRICAO_SETOR_ENTREGA", Mantem},
                         {"DBESITUACAO", "CODIGO_SITUACAO", "DESCRICAO_SITUACAO", Mantem},
                         {"DBEdit20", "CODIGO_TIPO_CADASTRO", "DESCRICAO_TIPO_CADASTRO", Mantem},
                         {"DBETIPOTAB", "ID_TIPO_TABELA", "DESCRICAO_TIPO_TABELA", Mantem},
                         {"dbeTipoFaturamento", "ID_TIPO_FATURAMENTO", "DESCRICAO_TIPO_FATURAMENTO", Mantem},
                         {"edtArquivoExportarFaturamento", "ID_ARQUIVO_FATURAMENTO", "DESCRICAO_ARQUIVO_FATURAMENTO", Limpa},
                         {"DBEditFormaAnaliseCredito", "FORMA_ANALISE_CREDITO", "DESC_FORMA_ANALISE_CREDITO", Limpa},
                         {"edtRota", "ID_CIDADE_REGIAO", "DESCRICAO_CIDADE_REGIAO", Propria, true},
                         {"DBE_LayoutEtiqueta", "LAYOUT_ETQ_CLIENTE_EXPEDICAO", "LAYOUT_ETQ_CLIENTE_DESCRICAO", Propria, true},
                         {"DBEdit_LayoutExpedicao", "ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_LAYOUT", Propria, true},
                         {"edtTipoCliente", "CODIGO_TIPO_CLIENTE", "DESCRICAO_TIPO_CLIENTE", Propria, true},
                         {"edtTamanho", "ID_CLIENTE_TAMANHO", "DESCRICAO_CLIENTE_TAMANHO", Propria, true},
                         {"edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", "DESCRICAO_TIPO_ATENDIMENTO", Propria, true},
                         {"edtMetragem", "ID_CLIENTE_METRAGEM", "DESCRICAO_CLIENTE_METRAGEM", Propria, true},
                         {"edtNivel", "ID_CLIENTE_NIVEIS", "NIVEL", Propria, true},
                         {"edtFuncionarios", "ID_CLIENTE_FUNCIONARIOS", "DESCRICAO_CLIENTE_FUNCIONARIO", Propria, true},
                         {"edtPublico", "ID_PUBLICO_VENDAS", "DESCRICAO_PUBLICO_VENDAS", Propria, true}});
        // Undoes the emptied codes before going on, so that neither the ledger form nor the final
        // close meets a changed customer row; no question about saving is queued in this test.
        parte<TQuery>(c, "qryCliente")->Cancel();
        // Registered before the click on Adiciona, as the form is worked while that click is still
        // running. Its four codes follow their own rules, independent of the customer's.
        dialogs.expectForm(QStringLiteral("Conta Categoria"), [&](TForm& d) {
            EsvaziaTodos(d, {{"DBEdit1", "SEQUENCIAL_CATEGORIA_PEDIDO", "DESC_CATEGORIA", Mantem},
                             {"DBEdit2", "NUMERO_CONTA", "DESC_CONTA_CONTABIL", Propria, true},
                             {"DBEdit3", "CODIGO_HISTORICO", "DESC_HISTORICO", Limpa},
                             {"DBEdit4", "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", Limpa}});
            // The emptied line is cancelled before the close, so that the form can go without a
            // question and nothing is added to the list.
            Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query->Cancel();
            d.Close();
        });
        Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Adiciona->click();
        // Confirms that the ledger form really opened; otherwise its four lines would go unchecked
        // without a failure.
        EXPECT_TRUE(dialogs.verify());
    }));
}
