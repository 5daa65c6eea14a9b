// What the clerk types on the entity and customer screens is what the row stores: a value refused
// on leaving its field and the correction typed after it, text still in the focused field when a
// toolbar button (which takes no focus) saves, the close question's "Sim", a refused code.

#include "partes.h"
#include "cliente/cliente_fixture.h"

#include "entities/cadastros/u_sefaz.h"
#include "frame/u_tavro.h"
#include "platform/ui/dbcontrols.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace clientetest;

namespace {

class DigitacaoTest : public ClienteTest {
protected:
    void SetUp() override
    {
        ClienteTest::SetUp();
        config(QStringLiteral("validar_cnpj_cpf"), 1);
        config(QStringLiteral("validar_inscricao_estadual"), 1);
    }
    // The screen active, so that its controls take the focus as on the clerk's display.
    static void ativa(QWidget* tela)
    {
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela));
        QApplication::processEvents();
    }
    // Types over the whole text of a control, which keeps the focus.
    static void digita(QWidget* w, const QString& texto)
    {
        w->setFocus();
        QApplication::processEvents();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->selectAll();
        QTest::keyClicks(w, texto);
    }
    // Leaves a control as the clerk does, by Tab.
    static void tab(QWidget* w)
    {
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Brings the pages holding a control to the front.
    static void mostra(QWidget* control)
    {
        for (QWidget* w = control; w; w = w->parentWidget()) {
            auto* aba = qobject_cast<tavro::ui::TTabSheet*>(w);
            if (!aba)
                continue;
            for (QWidget* p = aba->parentWidget(); p; p = p->parentWidget())
                if (auto* paginas = qobject_cast<tavro::ui::TPageControl*>(p)) {
                    paginas->SetActivePage(aba);
                    break;
                }
        }
        QApplication::processEvents();
    }
    QString valorEntidade(const char* coluna, int id)
    {
        return value(QStringLiteral("SELECT %1 FROM tavro_ven.entidade WHERE id_entidade = %2")
                         .arg(QString::fromLatin1(coluna))
                         .arg(id))
            .toString();
    }
    QString valorCliente(const char* coluna, int id)
    {
        return value(QStringLiteral("SELECT %1 FROM tavro_fin.cliente WHERE id_entidade = %2")
                         .arg(QString::fromLatin1(coluna))
                         .arg(id))
            .toString();
    }
    // An existing customer whose screen saves as it is.
    void clienteCompleto(int id)
    {
        entidade(id, QStringLiteral("F"), QStringLiteral("52998224725"));
        papel(id, Papel::Cliente);
        exec(
            QStringLiteral("INSERT INTO tavro_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) VALUES (5, 7, 'VAREJO') "
                           "ON CONFLICT DO NOTHING"));
        exec(QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, tipo_troca = 'CH', "
                            "cep_cobranca = '89010-025', id_tipo_cadastro = 5 WHERE id_entidade = %1")
                 .arg(id));
        database->Commit();
    }
};

// On the detail screen, each row: what the clerk types and how the screen is saved, then what the
// entity row (and the customer row it is copied into) holds.
TEST_F(DigitacaoTest, TheDetailScreenStoresWhatItShows)
{
    const struct {
        const char* caso;
        std::function<void(tavro::ui::ScriptedDialogs&, TF_Entidade2_Detalhe&)> digita;
        const char* coluna;
        const char* gravado;  // nullptr: the save is refused and the row keeps its value
        const char* colunaCliente = nullptr;
    } casos[] = {
        {"CPF refused, corrected, saved",
         [](tavro::ui::ScriptedDialogs& dlg, TF_Entidade2_Detalhe& d) {
             dlg.expect(QStringLiteral("CPF inválido !"), Button::OK);
             digita(d.dbeCPF_CNPJ, QStringLiteral("12345678900"));
             tab(d.dbeCPF_CNPJ);
             EXPECT_TRUE(d.dbeCPF_CNPJ->hasFocus());
             digita(d.dbeCPF_CNPJ, QStringLiteral("98765432100"));
             tab(d.dbeCPF_CNPJ);
             d.B_Grava->click();
         },
         "cpf_cnpj", "98765432100", "cgc"},
        {"CPF refused, saved without correcting",
         [](tavro::ui::ScriptedDialogs& dlg, TF_Entidade2_Detalhe& d) {
             dlg.expect(QStringLiteral("CPF inválido !"), Button::OK);
             digita(d.dbeCPF_CNPJ, QStringLiteral("12345678900"));
             tab(d.dbeCPF_CNPJ);
             dlg.expect(QStringLiteral("CPF inválido !"), Button::OK);
             d.B_Grava->click();
             EXPECT_TRUE(d.dbeCPF_CNPJ->hasFocus());
         },
         "cpf_cnpj", nullptr},
        {"fax refused, corrected, saved",
         [](tavro::ui::ScriptedDialogs& dlg, TF_Entidade2_Detalhe& d) {
             dlg.expect(QStringLiteral("Campo FAX, obrigatório ter no mínimo 8 dígitos!"), Button::OK);
             digita(d.dbeFAX, QStringLiteral("1234"));
             tab(d.dbeFAX);
             EXPECT_TRUE(d.dbeFAX->hasFocus());
             digita(d.dbeFAX, QStringLiteral("47333322"));
             tab(d.dbeFAX);
             d.B_Grava->click();
         },
         "fax", "47333322", "fax"},
        {"cell phone refused, saved without correcting",
         [](tavro::ui::ScriptedDialogs& dlg, TF_Entidade2_Detalhe& d) {
             dlg.expect(QStringLiteral("Número de Celular Inválido!"), Button::OK);
             digita(d.DBEdit1, QStringLiteral("99999999"));
             tab(d.DBEdit1);
             dlg.expect(QStringLiteral("Número de Celular Inválido!"), Button::OK);
             d.B_Grava->click();
         },
         "celular", nullptr},
        {"state registration refused on leaving the municipal one, corrected, saved",
         [](tavro::ui::ScriptedDialogs& dlg, TF_Entidade2_Detalhe& d) {
             // A registration that no longer fits (as after a change of state), met on leaving the
             // municipal registration: the focus goes to the state registration.
             d.DBIE_MUNI->setFocus();
             QApplication::processEvents();
             d.qryEntidade->Edit();
             d.qryEntidade->FieldByName(QStringLiteral("RG_INSCRICAO"))->SetAsString(QStringLiteral("110042490115"));
             dlg.expect(QStringLiteral("A Inscrição Estadual não é válida !"), Button::OK);
             digita(d.DBIE_MUNI, QStringLiteral("12345"));
             tab(d.DBIE_MUNI);
             EXPECT_TRUE(d.dbeRG_IE->hasFocus());
             digita(d.dbeRG_IE, QStringLiteral("110042490114"));
             tab(d.dbeRG_IE);
             d.B_Grava->click();
         },
         "rg_inscricao", "110042490114", "inscricao_estadual"},
        {"contact typed, saved from the toolbar without leaving",
         [](tavro::ui::ScriptedDialogs&, TF_Entidade2_Detalhe& d) {
             digita(d.DBContato, QStringLiteral("FALAR COM ANA"));
             d.B_Grava->click();
         },
         "contato", "FALAR COM ANA"},
        {"contact typed, the close question answered Sim",
         [](tavro::ui::ScriptedDialogs& dlg, TF_Entidade2_Detalhe& d) {
             digita(d.DBContato, QStringLiteral("LIGAR DEPOIS"));
             dlg.expect(QStringLiteral("Deseja gravar os dados?"), Button::Yes);
             d.Close();
         },
         "contato", "LIGAR DEPOIS"},
    };
    int id = 400;
    for (const auto& c : casos) {
        ++id;
        entidade(id, QStringLiteral("F"), cpf(id));
        exec(QStringLiteral("UPDATE tavro_ven.entidade SET uf = 'SP', contato = 'ANTIGO' WHERE id_entidade = %1").arg(id));
        papel(id, Papel::Cliente);
        database->Commit();
        const QString antes = valorEntidade(c.coluna, id);
        abre(id);
        ativa(detalhe);
        c.digita(dialogs, *detalhe);
        if (c.gravado) {
            // Saved: the screen told to close (or closed) and the row written in its transaction.
            EXPECT_TRUE(detalhe->ModalResult() == tavro::ui::mrOk || !detalhe->isVisible()) << c.caso;
            EXPECT_EQ(valorEntidade(c.coluna, id), QString::fromLatin1(c.gravado)) << c.caso;
            if (c.colunaCliente) {
                EXPECT_EQ(valorCliente(c.colunaCliente, id), QString::fromLatin1(c.gravado)) << c.caso;
            }
        } else {
            EXPECT_NE(detalhe->ModalResult(), tavro::ui::mrOk) << c.caso;
            EXPECT_EQ(valorEntidade(c.coluna, id), antes) << c.caso;
        }
        dialogs.verify();
        fecha();
        if (database->InTransaction())
            database->Rollback();
    }
}

// The seven coded fields of the commercial information refuse an unknown code at the toolbar's
// save as on leaving; nothing is written.
TEST_F(DigitacaoTest, AnUnknownCodeRefusesTheCustomersToolbarSave)
{
    const struct {
        const char* nome;
        const char* recusa;
    } edits[] = {
        {"edtTamanho", "Tamanho Cliente não Cadastrado!"},
        {"edtTipoAtendimento", "É Necessário informar o Tipo de Cliente!"},
        {"edtMetragem", "É Necessário Informar o Tipo de Atendimento!"},
        {"edtNivel", "É Necessário Informar o Tipo de Atendimento!"},
        {"edtFuncionarios", "É Necessário Informar o Tipo de Atendimento!"},
        {"edtPublico", "Publico Vendas não Cadastrado!"},
        {"DBE_LayoutEtiqueta", "Layout (999) inexistente! Por favor, verifique!"},
    };
    clienteCompleto(420);
    const QString colunas = QStringLiteral(
        "SELECT concat_ws('/', id_cliente_tamanho, id_tipo_atendimento, id_cliente_metragem, "
        "id_cliente_niveis, id_cliente_funcionarios, id_publico_vendas, "
        "layout_etq_cliente_expedicao) FROM tavro_fin.cliente WHERE id_entidade = 420");
    const QVariant antes = committed(colunas);
    for (const auto& [nome, recusa] : edits) {
        abre(420);
        ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
            ativa(&c);
            QWidget* edit = c.Controle(QString::fromLatin1(nome));
            ASSERT_TRUE(edit) << nome;
            mostra(edit);
            // The exit refuses on leaving, and again when the toolbar saves.
            dialogs.expect(QString::fromUtf8(recusa), Button::OK);
            dialogs.expect(QString::fromUtf8(recusa), Button::OK);
            digita(edit, QStringLiteral("999"));
            tab(edit);
            c.B_Grava->click();
            EXPECT_NE(c.ModalResult(), tavro::ui::mrOk) << nome;
            dialogs.verify();
            parte<TQuery>(c, "qryCliente")->Cancel();
            c.B_Sair->click();
        })) << nome;
        EXPECT_EQ(committed(colunas), antes) << nome;
        fecha();
        if (database->InTransaction())
            database->Rollback();
    }
}

// On the customer screen: the EAN code typed and saved from the toolbar; a new credit limit typed
// and saved from the toolbar gives a request of the new limit.
TEST_F(DigitacaoTest, TheCustomersToolbarSaveTakesTheFocusedField)
{
    clienteCompleto(430);
    // The credit panel shown, the limit still open (no limit in force).
    const int empresa = GetEmpresaAtual().toInt();
    exec(QStringLiteral("INSERT INTO tavro_ven.parametros (codigo_empresa) SELECT %1 "
                        "WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.parametros WHERE codigo_empresa = %1)")
             .arg(empresa));
    exec(QStringLiteral("UPDATE tavro_ven.parametros SET ativar_controle_anali_credito = 1 WHERE codigo_empresa = %1")
             .arg(empresa));
    exec(QStringLiteral(
             "INSERT INTO tavro_ven.permissao_analise_credito (codigo_empresa, usuario, solicitar_credito) VALUES (%1, '%2', 0)")
             .arg(empresa)
             .arg(GetUsuario()));
    database->Commit();
    abre(430);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        ativa(&c);
        QWidget* ean = c.Controle(QStringLiteral("DBEdit22"));
        mostra(ean);
        digita(ean, QStringLiteral("7891234567895"));
        EXPECT_TRUE(grava(c));
        if (c.ModalResult() != tavro::ui::mrOk)
            parte<TQuery>(c, "qryCliente")->Cancel();
    }));
    EXPECT_EQ(committed(QStringLiteral("SELECT codigo_ean FROM tavro_fin.cliente WHERE id_entidade = 430")).toString(),
              QStringLiteral("7891234567895"));
    fecha();

    // A new customer: its limit is open to typing.
    pessoa(431);
    exec(QStringLiteral("INSERT INTO tavro_fin.parametros (codigo_empresa, percentual_mora_diaria) VALUES (%1, 0.33)")
             .arg(empresa));
    database->Commit();
    abre(431);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        ativa(&c);
        define(c, "CODIGO_SITUACAO", 1);
        QWidget* limite = c.Controle(QStringLiteral("DBE_LimiteCliente"));
        mostra(limite);
        if (!limite->isVisible() || !limite->isEnabled()) {
            ADD_FAILURE() << "the limit is not open to typing";
            parte<TQuery>(c, "qryCliente")->Cancel();
            return;
        }
        digita(limite, QStringLiteral("5000"));
        c.B_Grava->click();
        EXPECT_EQ(c.ModalResult(), tavro::ui::mrOk);
        if (c.ModalResult() != tavro::ui::mrOk)
            parte<TQuery>(c, "qryCliente")->Cancel();
    }));
    EXPECT_EQ(
        committed(QStringLiteral("SELECT valor_solicitado::int FROM tavro_fin.limite_solicitacao l JOIN tavro_fin.cliente c "
                                 "ON c.codigo_cliente = l.codigo_cliente WHERE c.id_entidade = 431")),
        QVariant(5000));
}

// An entity of the widest trade name and contact text becomes a customer, both copied whole.
TEST_F(DigitacaoTest, TheWidestTradeNameAndContactBecomeACustomer)
{
    const QString fantasia = QString(99, QLatin1Char('F')) + QLatin1Char('Z');
    const QString contato = QString(149, QLatin1Char('C')) + QLatin1Char('Z');
    pessoa(440);
    exec(QStringLiteral("UPDATE tavro_ven.entidade SET fantasia = '%1', contato = '%2' WHERE id_entidade = 440")
             .arg(fantasia, contato));
    exec(QStringLiteral("INSERT INTO tavro_fin.parametros (codigo_empresa, percentual_mora_diaria) VALUES (%1, 0.33)")
             .arg(GetEmpresaAtual().toInt()));
    database->Commit();
    abre(440);
    bool fechou = false;
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        define(c, "CODIGO_SITUACAO", 1);
        fechou = grava(c);
        if (!fechou)
            parte<TQuery>(c, "qryCliente")->Cancel();
    }));
    EXPECT_TRUE(fechou);
    EXPECT_EQ(committed(QStringLiteral("SELECT nome_fantazia || '/' || contato FROM tavro_fin.cliente WHERE id_entidade = 440"))
                  .toString(),
              fantasia + QLatin1Char('/') + contato);
}

// The detail screen's small rules, as the clerk meets them.
TEST_F(DigitacaoTest, LegalFormCodeCaseAndTheRegistryWindow)
{
    entidade(450, QStringLiteral("J"), QStringLiteral("11222333000181"));
    papel(450, Papel::Cliente);
    database->Commit();
    abre(450);
    ativa(detalhe);
    // An existing entity keeps its legal form and code, though every control was enabled at show.
    EXPECT_FALSE(detalhe->dbrgFormaJuridica->isEnabled());
    EXPECT_FALSE(detalhe->dbeEntidade->isEnabled());
    EXPECT_TRUE(detalhe->dbeRazaoSocial->isEnabled());
    // Edits are upper case; the number keeps what is typed, the e-mail is lower case.
    const struct {
        tavro::ui::TDBEdit* TF_Entidade2_Detalhe::*edit;
        const char* digitado;
        const char* mostrado;
    } casos[] = {
        {&TF_Entidade2_Detalhe::dbeRazaoSocial, "carnes sul", "CARNES SUL"},
        {&TF_Entidade2_Detalhe::dbeBairro, "centro", "CENTRO"},
        {&TF_Entidade2_Detalhe::DBIE_MUNI, "abc12", "ABC12"},
        {&TF_Entidade2_Detalhe::DBENUMERO, "10a", "10a"},
        {&TF_Entidade2_Detalhe::dbeEMail, "A@B.COM", "a@b.com"},
    };
    for (const auto& c : casos) {
        tavro::ui::TDBEdit* e = detalhe->*c.edit;
        digita(e, QString::fromLatin1(c.digitado));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.mostrado));
    }
    detalhe->qryEntidade->Cancel();

    // "&Novo" from the company: the new entity's code edit is open and white, the legal form free;
    // leaving its empty document asks the registry nothing.
    detalhe->B_Novo->click();
    ASSERT_EQ(detalhe->qryEntidade->State(), dsInsert);
    EXPECT_TRUE(detalhe->dbeEntidade->isEnabled());
    EXPECT_FALSE(detalhe->dbeEntidade->isReadOnly());
    EXPECT_TRUE(detalhe->dbeEntidade->styleSheet().contains(QStringLiteral("white")));
    EXPECT_TRUE(detalhe->dbrgFormaJuridica->isEnabled());
    EXPECT_TRUE(detalhe->dbeCPF_CNPJ->hasFocus());
    tab(detalhe->dbeCPF_CNPJ);
    EXPECT_FALSE(detalhe->dbeCPF_CNPJ->hasFocus());
    detalhe->qryEntidade->Cancel();
}

// Esc closes the registry window before any query, as its window button does.
TEST_F(DigitacaoTest, EscapeClosesTheRegistryWindow)
{
    auto* sefaz = TForm::Create<TF_SEFAZ>(nullptr);
    bool fechou = false;
    dialogs.expectForm(QStringLiteral("Consulta Cadastro"), [&](TForm& f) {
        ativa(&f);
        QTest::keyClick(&f, Qt::Key_Escape);
        fechou = !f.isVisible();
    });
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, QStringLiteral("11222333000181")), -1);
    EXPECT_TRUE(fechou);
    sefaz->Free();
}

}  // namespace
