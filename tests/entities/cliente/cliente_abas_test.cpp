// The customer screen's tabs of credit (limit requests and documents, with their dialogs), price
// tables, order categories, accounts per order category (with its dialog) and the coded fields,
// opened as the role panel opens the screen, inside the panel's transaction.

#include "cliente_acesso.h"
#include "../campos_vazios.h"
#include "../fixture.h"
#include "support/galeria.h"

#include "entities/cadastros/u_solicita_limite_credito.h"
#include "entities/cliente/u_entidade2_cliente.h"
#include "entities/cliente/dialogos/u_entidade2_cliente_conta_categoria.h"
#include "entities/cliente/dialogos/u_entidade2_cliente_documento_credito.h"
#include "entities/cliente/dialogos/u_entidade2_cliente_solicitacao_credito.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_detail_grid5.h"
#include "framework/c_pesquisa_global.h"
#include "framework/c_pesquisa_global2.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/db/field.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QToolButton>

using namespace tavro::entities;
using enttest::EntidadesTest;
using tavro::ui::Button;
using tavro::ui::MsgKind;
using tavro::ui::TForm;

namespace {

// The order-category dialog until its unit lands: a detail screen over the list it is given.
class DialogoCategoria : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The caption is the title the order-category test waits for with expectForm, so the two must
    // change together.
    explicit DialogoCategoria(QWidget* owner) : TF_DetailGrid5(owner)
    {
        setObjectName(QStringLiteral("F_DialogoCategoria"));
        SetCaption(QStringLiteral("Categorias do Cliente"));
    }
};

// The crop simulator until its unit lands: its value as the property "valor" and its OK button.
class SimuladorTeste : public TForm {
    Q_OBJECT
public:
    // "valor" is not a declared property: setProperty creates it at run time and property reads it
    // back. The credit request screen and the test therefore share just the name, and a
    // misspelling would give an empty value rather than a compile error.
    explicit SimuladorTeste(QWidget* owner) : TForm(owner)
    {
        setObjectName(QStringLiteral("F_Simulador_Credito"));
        SetCaption(QStringLiteral("Simulador de Crédito"));
        auto* ok = new QToolButton(this);
        ok->setObjectName(QStringLiteral("B_OK"));
    }
};

// Tests seed rows with exec and cliente, then hand abreCliente a function that works on the open
// customer screen. Inside that function value and conta read the rows while the panel's
// transaction is open; committed is used after the screen has closed, to see what was kept.
class AbasTest : public EntidadesTest {
protected:
    void SetUp() override
    {
        EntidadesTest::SetUp();
        setupUsuario();
        // The detail panel opens role screens through this registry by class name, so the customer
        // screen has to be registered before abreCliente can click its button.
        RegistraTela(QStringLiteral("TF_Entidade2_Cliente"),
                     [](QWidget* owner) -> TForm* { return TForm::Create<TF_Entidade2_Cliente>(owner); });
        // The key and the code the user types differ: code 1 is key 10, code 2 is key 20. A test
        // that types 2 can thus see that 20 was stored.
        exec(QStringLiteral("INSERT INTO tavro_fin.situacao_cliente VALUES (10, 1, 'NORMAL'), (20, 2, 'ESPECIAL')"));
        // A lookup form that already exists is used as it is. One made here goes through proprio,
        // so TearDown deletes those and no others.
        if (!F_PesquisaGlobal)
            F_PesquisaGlobal = proprio(TForm::Create<TF_PesquisaGlobal>(nullptr));
        if (!F_PesquisaGlobal2)
            F_PesquisaGlobal2 = proprio(TForm::Create<TF_PesquisaGlobal2>(nullptr));
        if (!F_PesquisaGlobal5)
            F_PesquisaGlobal5 = proprio(TForm::Create<TF_PesquisaGlobal5>(nullptr));
        empresa = GetEmpresaAtual().toInt();
        // Read before the test body runs, since some tests register their own dialog under these
        // names or remove the entry.
        categoriaRegistrada = FabricaTela(QStringLiteral("TF_Entidade2_ClienteCateg"));
        simuladorRegistrado = FabricaTela(QStringLiteral("TF_Simulador_Credito"));
    }
    void TearDown() override
    {
        // The screens go first, while the lookup forms and the database of the base class still
        // exist.
        fecha();
        // The library's own dialogs come back, whatever a test registered over them.
        for (const auto& [classe, fabrica] : {std::pair{QStringLiteral("TF_Entidade2_ClienteCateg"), categoriaRegistrada},
                                              std::pair{QStringLiteral("TF_Simulador_Credito"), simuladorRegistrado}}) {
            // An empty factory means that the name was not registered when SetUp ran, so the entry
            // is removed instead of restored.
            if (fabrica)
                RegistraTela(classe, fabrica);
            else
                RemoveTela(classe);
        }
        for (TForm* f : proprios) {
            // The global pointer is emptied before its form is deleted. Otherwise the next SetUp
            // would find it non-null, skip the creation and use a freed form.
            if (f == F_PesquisaGlobal)
                F_PesquisaGlobal = nullptr;
            if (f == F_PesquisaGlobal2)
                F_PesquisaGlobal2 = nullptr;
            if (f == F_PesquisaGlobal5)
                F_PesquisaGlobal5 = nullptr;
            delete f;
        }
        EntidadesTest::TearDown();
    }
    template <class T> T* proprio(T* f)
    {
        proprios << f;
        return f;
    }
    // An entity with its customer row (situation 1, registered billing postal code), committed.
    void cliente(int id)
    {
        entidade(id, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("CLIENTE"));
        // Adds the customer role, and with it the customer row that the update below fills. In the
        // other order the update would match nothing and the customer would have no situation.
        papel(id, Papel::Cliente);
        exec(QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cep_cobranca = '89010-025' "
                            "WHERE id_entidade = %1")
                 .arg(id));
    }
    void fecha()
    {
        // Called by abreCliente before each opening and again by TearDown, so a second call has to
        // do nothing; setting the pointer to null at the end ensures that.
        if (!detalhe)
            return;
        detalhe->qryEntidade->Close();
        detalhe->Free();
        detalhe = nullptr;
    }
    // Opens the customer role of the entity as the user does; acao runs on the shown screen.
    bool abreCliente(int id, const std::function<void(TF_Entidade2_Cliente&)>& acao)
    {
        fecha();
        // Commits the rows the test has just inserted before the panel starts its own transaction,
        // so a rollback there does not take them away.
        database->Commit();
        detalhe = TForm::Create<TF_Entidade2_Detalhe>(nullptr);
        F_Entidade2_Detalhe = detalhe;
        detalhe->PreparaDetalhe(id, false);
        detalhe->situacao = QStringLiteral("A");
        detalhe->show();
        detalhe->rbTipos[int(Papel::Cliente)]->setChecked(true);
        // Registered before the click because the customer screen is modal:
        // bbEditTipoEntidadeClick does not return until this handler has closed it.
        dialogs.expectForm(QStringLiteral("Entidade Cliente"), [acao](TForm& f) {
            auto& c = dynamic_cast<TF_Entidade2_Cliente&>(f);
            acao(c);
            // A test may have closed the screen itself, for example by saving. If not, a row still
            // in edit is cancelled first so that closing has no change to ask about.
            if (c.isVisible()) {
                if (parte<TQuery>(c, "qryCliente")->State() != dsBrowse)
                    parte<TQuery>(c, "qryCliente")->Cancel();
                c.Close();
            }
        });
        return roda([&] { detalhe->bbEditTipoEntidadeClick(nullptr); });
    }
    static TField* campo(TDataSet* d, const char* nome) { return d->FieldByName(QString::fromLatin1(nome)); }
    // sql is whatever follows FROM, so callers pass the table together with its WHERE clause.
    int conta(const QString& sql) { return value(QStringLiteral("SELECT count(*) FROM ") + sql).toInt(); }
    // Accepts the row of the open lookup whose first column is valor.
    template <class Dialogo> static void aceita(TForm& f, const QVariant& valor)
    {
        // The reference cast throws if a lookup of another class was opened, so a wrong search
        // cannot pass unnoticed.
        auto& d = dynamic_cast<Dialogo&>(f);
        // ASSERT_TRUE needs a function returning void, which is why this one gives no result. When
        // the value is not listed it returns before the OK click, so another row is not taken by
        // mistake.
        ASSERT_TRUE(d.Query->Locate(d.Query->Fields(0)->FieldName(), valor)) << valor.toString().toStdString();
        d.B_OK->click();
    }

    TF_Entidade2_Detalhe* detalhe = nullptr;
    // The lookup forms created by SetUp, which TearDown has to delete.
    QList<TForm*> proprios;
    int empresa = 0;
    TFabricaTela categoriaRegistrada, simuladorRegistrado;  // the library's, put back after the test
};

}  // namespace

// ---------------------------------------------------------------- credit

TEST_F(AbasTest, CreditRequestsKeepOnePendingAtATimeAndOnlyAPendingOneIsDeleted)
{
    // This setting is what makes the credit tab visible; WithoutLimitApprovalTheCreditTabIsHidden
    // opens the same screen without it.
    config(QStringLiteral("aprovacao_limite_credito"), 1);
    exec(QStringLiteral("INSERT INTO tavro_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) VALUES (5, 7, 'VAREJO')"));
    cliente(300);
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET id_tipo_cadastro = 5 WHERE id_entidade = 300"));
    exec(
        QStringLiteral("INSERT INTO tavro_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, data, usuario, "
                       "valor_solicitado, situacao) VALUES (1, 300, now(), 'ANA', 500, 'A')"));
    // Moves the sequence so that the next request gets 41, the number the check after the save
    // looks for. It also keeps clear of the request inserted by hand as 1.
    exec(QStringLiteral("SELECT setval('tavro_fin.sq_limite_solicitacao', 40)"));
    ASSERT_TRUE(abreCliente(300, [&](TF_Entidade2_Cliente& c) {
        ASSERT_TRUE(parte<tavro::ui::TTabSheet>(c, "TbSCredito")->TabVisible());
        ASSERT_TRUE(Acesso<TF_Entidade2_Cliente>::F_SolicitacaoCredito(c)) << "made with the screen";
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Limites(c).Query->RecordCount(), 1);
        EXPECT_EQ(campo(Acesso<TF_Entidade2_Cliente>::Limites(c).Query, "DESC_SITUACAO")->AsString(), QStringLiteral("Aprovada"));
        EXPECT_TRUE(Acesso<TF_Entidade2_Cliente>::Limites(c).Adiciona->isEnabled());
        EXPECT_FALSE(Acesso<TF_Entidade2_Cliente>::Limites(c).Exclui->isEnabled());
        // An approved request is never deleted.
        Acesso<TF_Entidade2_Cliente>::Limites(c).Exclui->setEnabled(true);
        dialogs.expect(QStringLiteral("Solicitação não está pendente, não pode ser excluída!"), Button::OK);
        Acesso<TF_Entidade2_Cliente>::Limites(c).Exclui->click();
        EXPECT_EQ(dialogs.last().kind, MsgKind::None);

        // A new request: value and situation open, the situation's description shown.
        dialogs.expectForm(QStringLiteral("Solicitação de Crédito"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_Entidade2_Cliente_Solicitacao_Credito&>(f);
            EXPECT_EQ(campo(Acesso<TF_Entidade2_Cliente>::Limites(c).Query, "SITUACAO")->AsString(), QStringLiteral("P"));
            EXPECT_EQ(campo(Acesso<TF_Entidade2_Cliente>::Limites(c).Query, "USUARIO")->AsString(), GetUsuario());
            EXPECT_TRUE(d.DBEdit1->isEnabled());
            // The situation edit has the focus when the dialog opens, so the code can be typed at
            // once.
            EXPECT_TRUE(d.DBEdit2->hasFocus());
            EXPECT_FALSE(d.b_simulador->isVisible()) << "not an agricultural company";
            campo(Acesso<TF_Entidade2_Cliente>::Limites(c).Query, "VALOR_SOLICITADO")->SetAsFloat(2500);
            // The code goes the way a user's input does: keys into the edit, UpdateRecord from the
            // edit to the field, then the exit, which looks up the description. Setting the field
            // alone would not exercise the edit.
            QTest::keyClicks(d.DBEdit2, QStringLiteral("2"));
            d.DBEdit2->UpdateRecord();
            d.DBEdit2Exit(d.DBEdit2);
            EXPECT_EQ(d.Label6->text(), QStringLiteral("ESPECIAL"));
            d.B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::Limites(c).Adiciona->click();
        // The typed code 2 has become the key 20, the pending situation was filled in by the
        // screen, and the amount is the 2500 set in the dialog.
        EXPECT_EQ(value(QStringLiteral("SELECT situacao || ' ' || valor_solicitado::int || ' ' || sequencial_situacao_cliente "
                                       "FROM tavro_fin.limite_solicitacao WHERE id_limite_solicitacao = 41"))
                      .toString(),
                  QStringLiteral("P 2500 20"));
        EXPECT_FALSE(Acesso<TF_Entidade2_Cliente>::Limites(c).Adiciona->isEnabled()) << "one pending request at a time";
        EXPECT_TRUE(Acesso<TF_Entidade2_Cliente>::Limites(c).Exclui->isEnabled());

        // An existing request: only the remark.
        dialogs.expectForm(QStringLiteral("Solicitação de Crédito"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_Entidade2_Cliente_Solicitacao_Credito&>(f);
            EXPECT_FALSE(d.DBEdit1->isEnabled());
            EXPECT_FALSE(d.DBEdit2->isEnabled());
            EXPECT_FALSE(d.sbPesquisaSituacao->isEnabled());
            f.Close();
        });
        // The focused row is the pending one. Its amount and situation are closed to change, so
        // the dialog is left without saving.
        Acesso<TF_Entidade2_Cliente>::Limites(c).Modifica->click();

        // Deleting the pending one enables "Adiciona" again.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::Limites(c).Exclui->click();
        // One of the two rows is left, the approved one inserted at the start; with no pending
        // request any more, a new one may be added.
        EXPECT_EQ(conta(QStringLiteral("tavro_fin.limite_solicitacao WHERE codigo_cliente = 300")), 1);
        EXPECT_TRUE(Acesso<TF_Entidade2_Cliente>::Limites(c).Adiciona->isEnabled());
    }));
}

TEST_F(AbasTest, AnAgriculturalCompanySizesTheRequestWithTheSimulator)
{
    config(QStringLiteral("aprovacao_limite_credito"), 1);
    // The company row may or may not exist already, so it is inserted or, on conflict, updated.
    // Either way its activity becomes 'AGRI', the condition for the simulator button to appear.
    exec(
        QStringLiteral("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES (%1, 'AGRO', 'AGRI') "
                       "ON CONFLICT (codigo_empresa) DO UPDATE SET ramo_atividade = 'AGRI'")
            .arg(empresa));
    exec(QStringLiteral("INSERT INTO tavro_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) VALUES (5, 7, 'VAREJO')"));
    cliente(306);
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET id_tipo_cadastro = 5 WHERE id_entidade = 306"));
    ASSERT_TRUE(abreCliente(306, [&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        dialogs.expectForm(QStringLiteral("Solicitação de Crédito"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_Entidade2_Cliente_Solicitacao_Credito&>(f);
            EXPECT_TRUE(d.b_simulador->isVisible());
            campo(Acesso<TF_Entidade2_Cliente>::Limites(c).Query, "VALOR_SOLICITADO")->SetAsFloat(2500);
            // Without the simulator's unit the button says so and changes nothing.
            RemoveTela(QStringLiteral("TF_Simulador_Credito"));
            dialogs.expect(QStringLiteral("A tela TF_Simulador_Credito não está disponível."), Button::OK);
            d.b_simulador->click();
            EXPECT_DOUBLE_EQ(campo(Acesso<TF_Entidade2_Cliente>::Limites(c).Query, "VALOR_SOLICITADO")->AsFloat(), 2500);
            // With it: the value goes in, OK is open while the value may change, the answer comes back.
            RegistraTela(QStringLiteral("TF_Simulador_Credito"),
                         [](QWidget* o) -> TForm* { return TForm::Create<SimuladorTeste>(o); });
            // The amount makes the round trip through the property: 2500 is put in before the
            // simulator shows, the handler changes it to 3200, and after the closing the request
            // must hold 3200.
            dialogs.expectForm(QStringLiteral("Simulador de Crédito"), [&](TForm& s) {
                EXPECT_DOUBLE_EQ(s.property("valor").toDouble(), 2500);
                EXPECT_TRUE(s.findChild<QToolButton*>(QStringLiteral("B_OK"))->isEnabled());
                s.setProperty("valor", 3200.0);
                s.Close();
            });
            d.b_simulador->click();
            EXPECT_DOUBLE_EQ(campo(Acesso<TF_Entidade2_Cliente>::Limites(c).Query, "VALOR_SOLICITADO")->AsFloat(), 3200);
            // The new row is dropped before closing, so nothing is stored and no question about
            // changed data comes up.
            Acesso<TF_Entidade2_Cliente>::Limites(c).Query->Cancel();
            f.Close();
        });
        Acesso<TF_Entidade2_Cliente>::Limites(c).Adiciona->click();
    }));
}

TEST_F(AbasTest, RequestingCreditFromThePersonalDataRaisesARequestOfOriginES)
{
    cliente(307);
    // The company's parameter row is inserted if it is missing and then updated, so the flag is
    // set whether the row existed before or not.
    exec(QStringLiteral("INSERT INTO tavro_ven.parametros (codigo_empresa) SELECT %1 "
                        "WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.parametros WHERE codigo_empresa = %1)")
             .arg(empresa));
    exec(QStringLiteral("UPDATE tavro_ven.parametros SET ativar_controle_anali_credito = 1 WHERE codigo_empresa = %1")
             .arg(empresa));
    // The permission starts at 0, so the first click must be refused although the button itself is
    // enabled.
    exec(QStringLiteral(
             "INSERT INTO tavro_ven.permissao_analise_credito (codigo_empresa, usuario, solicitar_credito) VALUES (%1, '%2', 0)")
             .arg(empresa)
             .arg(GetUsuario()));
    ASSERT_TRUE(abreCliente(307, [&](TF_Entidade2_Cliente& c) {
        EXPECT_TRUE(parte<QWidget>(c, "panLimiteCredito")->isVisible());
        EXPECT_TRUE(parte<QToolButton>(c, "B_SolicitarCredito")->isEnabled()) << "the customer has a limit";
        // The request screen's own permission check.
        dialogs.expect(QStringLiteral("Atenção! Usuário concectado não possui permissão para Solicitar Crédito!"), Button::OK);
        parte<QToolButton>(c, "B_SolicitarCredito")->click();
        // Changed while the customer screen stays open. The second click succeeds without
        // reopening it, so the permission has to be read at each click rather than kept from the
        // opening.
        exec(QStringLiteral("UPDATE tavro_ven.permissao_analise_credito SET solicitar_credito = 1"));
        dialogs.expectForm(QStringLiteral("Detalhes Solicitação de Limite de Crédito"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
            EXPECT_EQ(campo(d.MainTable, "CODIGO_CLIENTE")->AsInteger(), 307);
            // The origin 'ES' marks a request raised from this button; the request made by saving
            // a changed limit has the origin 'EN'.
            EXPECT_EQ(campo(d.MainTable, "ORIGEM")->AsString(), QStringLiteral("ES"));
            EXPECT_FALSE(d.DBE_Codigo->isEnabled()) << "the customer is fixed";
            d.MainTable->Cancel();
            f.Close();
        });
        parte<QToolButton>(c, "B_SolicitarCredito")->click();
    }));
}

TEST_F(AbasTest, TheLimitInForceShowsInItsDisplayFormat)
{
    config(QStringLiteral("aprovacao_limite_credito"), 1);
    cliente(306);
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET limite_credito = 1234567.5 WHERE id_entidade = 306"));
    ASSERT_TRUE(abreCliente(306, [&](TF_Entidade2_Cliente& c) {
        auto* limite = c.findChild<QLabel*>(QStringLiteral("DBText_LimiteCredito"));
        ASSERT_TRUE(limite);
        // 1234567.5 is shown with dots between the thousands, a decimal comma and two decimals.
        EXPECT_EQ(limite->text(), QStringLiteral("1.234.567,50"));
        // Edit is called just when the row is being browsed, since the screen may already have put
        // it in edit.
        if (parte<TQuery>(c, "qryCliente")->State() == dsBrowse)
            parte<TQuery>(c, "qryCliente")->Edit();
        campo(parte<TQuery>(c, "qryCliente"), "LIMITE_CREDITO")->SetAsFloat(80);
        // The label follows the field at once, before any post, and with the same format: 80
        // becomes "80,00".
        EXPECT_EQ(limite->text(), QStringLiteral("80,00"));
    }));
}

TEST_F(AbasTest, AnEmptiedSituationCodeClearsTheRequestedSituationsDescription)
{
    config(QStringLiteral("aprovacao_limite_credito"), 1);
    exec(QStringLiteral("INSERT INTO tavro_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) VALUES (5, 7, 'VAREJO')"));
    cliente(307);
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET id_tipo_cadastro = 5 WHERE id_entidade = 307"));
    ASSERT_TRUE(abreCliente(307, [&](TF_Entidade2_Cliente& c) {
        ASSERT_TRUE(parte<tavro::ui::TTabSheet>(c, "TbSCredito")->TabVisible());
        // The helper opens a new request, puts "ANTIGA" in the label, clears the code and leaves
        // the edit. Label6 is a label and not a field of the dataset, so the helper finds it among
        // the screen's widgets. Limpa says that the text must then be empty.
        campostest::EsvaziaNoDialogo(dialogs, QStringLiteral("Solicitação de Crédito"),
                                     Acesso<TF_Entidade2_Cliente>::Limites(c).Adiciona,
                                     {{"DBEdit2", "CODIGO_SITUACAO", "Label6", campostest::Limpa}});
        // The helper cancels the row before closing the dialog, so the list must still be empty.
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Limites(c).Query->RecordCount(), 0);
    }));
}

TEST_F(AbasTest, WithoutLimitApprovalTheCreditTabIsHidden)
{
    cliente(301);
    ASSERT_TRUE(abreCliente(301, [&](TF_Entidade2_Cliente& c) {
        EXPECT_FALSE(parte<tavro::ui::TTabSheet>(c, "TbSCredito")->TabVisible());
        // Hiding the tab is not enough: its query must not be open either, so a company without
        // limit approval does not load these rows.
        EXPECT_FALSE(Acesso<TF_Entidade2_Cliente>::Limites(c).Query->Active());
    }));
}

TEST_F(AbasTest, CreditDocumentsOfTheRegistrationTypeFallDueAndAreRegisteredOnce)
{
    config(QStringLiteral("aprovacao_limite_credito"), 1);
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) VALUES (5, 7, 'VAREJO'), (6, 8, 'ATACADO')"));
    // Kinds 1 and 2 belong to the customer's registration type 5 and kind 3 to type 6. The last
    // number is the term in days, so a document of kind 1 falls due after 10 days.
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.tipo_cadastro_documento VALUES (1, 5, 'CONTRATO SOCIAL', 10), (2, 5, 'BALANCO', 30), "
        "(3, 6, 'IMPOSTO DE RENDA', 5)"));
    cliente(302);
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET id_tipo_cadastro = 5 WHERE id_entidade = 302"));
    // The customer already has kind 2, not yet delivered. With the sequence set to 90 on the next
    // line, the document added through the dialog becomes 91.
    exec(QStringLiteral("INSERT INTO tavro_fin.cliente_documentos VALUES (90, 302, 2, now() + interval '30 days', NULL, NULL)"));
    exec(QStringLiteral("SELECT setval('tavro_fin.sq_cliente_documentos', 90)"));
    ASSERT_TRUE(abreCliente(302, [&](TF_Entidade2_Cliente& c) {
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::Documentos(c).Query->RecordCount(), 1);
        EXPECT_TRUE(parte<QToolButton>(c, "b_Registrar")->isEnabled());
        EXPECT_TRUE(Acesso<TF_Entidade2_Cliente>::Documentos(c).Exclui->isEnabled());
        dialogs.expectForm(QStringLiteral("Cliente - Documento Crédito"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_Entidade2_Cliente_Documento_Credito&>(f);
            // The lookup offers the type's kinds the customer does not have yet.
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [&](TForm& p) {
                auto& pesquisa = dynamic_cast<TF_PesquisaGlobal&>(p);
                // Of the three kinds one is left to offer: 2 is already among the customer's
                // documents and 3 belongs to the other registration type.
                EXPECT_EQ(pesquisa.Query->RecordCount(), 1);
                EXPECT_EQ(pesquisa.Query->Fields(1)->AsInteger(), 1);
                pesquisa.B_Cancela->click();
            });
            d.b_documento->click();
            // A kind of another registration type is refused on leaving.
            campo(Acesso<TF_Entidade2_Cliente>::Documentos(c).Query, "ID_TIPO_CADASTRO_DOCUMENTO")->SetAsFloat(3);
            dialogs.expect(QStringLiteral("Este documento não pertence ao tipo de cadastro informado no cliente !"), Button::OK);
            EXPECT_FALSE(roda([&] { d.DBEdit1Exit(d.DBEdit1); }));
            campo(Acesso<TF_Entidade2_Cliente>::Documentos(c).Query, "ID_TIPO_CADASTRO_DOCUMENTO")->SetAsFloat(1);
            ASSERT_TRUE(roda([&] { d.DBEdit1Exit(d.DBEdit1); }));
            EXPECT_EQ(campo(Acesso<TF_Entidade2_Cliente>::Documentos(c).Query, "DESCRICAO")->AsString(),
                      QStringLiteral("CONTRATO SOCIAL"));
            d.B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::Documentos(c).Adiciona->click();
        // The difference is turned from seconds into days. The tolerance of 0.01 day is about 14
        // minutes, which covers the time between the save and this query.
        EXPECT_NEAR(
            value(QStringLiteral("SELECT extract(epoch FROM data_vencimento - now()) / 86400 FROM tavro_fin.cliente_documentos "
                                 "WHERE id_cliente_documento = 91"))
                .toDouble(),
            10, 0.01)
            << "due PRAZO_ENTREGA days after the save";
        // Registering stamps the server time and the user, once.
        ASSERT_TRUE(Acesso<TF_Entidade2_Cliente>::Documentos(c).Query->Locate(QStringLiteral("ID_CLIENTE_DOCUMENTO"), 90));
        parte<QToolButton>(c, "b_Registrar")->click();
        EXPECT_EQ(
            value(QStringLiteral("SELECT usuario FROM tavro_fin.cliente_documentos WHERE id_cliente_documento = 90")).toString(),
            GetUsuario());
        // Located again because registering may have moved the current row, and the buttons
        // checked below depend on which row is current.
        ASSERT_TRUE(Acesso<TF_Entidade2_Cliente>::Documentos(c).Query->Locate(QStringLiteral("ID_CLIENTE_DOCUMENTO"), 90));
        EXPECT_FALSE(parte<QToolButton>(c, "b_Registrar")->isEnabled());
        EXPECT_FALSE(Acesso<TF_Entidade2_Cliente>::Documentos(c).Exclui->isEnabled());
        // Enabled by force, as with the approved credit request, so that the click reaches the
        // refusal inside the handler.
        Acesso<TF_Entidade2_Cliente>::Documentos(c).Exclui->setEnabled(true);
        dialogs.expect(QStringLiteral("Documentação já foi entregue, não pode ser excluída!"), Button::OK);
        Acesso<TF_Entidade2_Cliente>::Documentos(c).Exclui->click();
        EXPECT_EQ(conta(QStringLiteral("tavro_fin.cliente_documentos WHERE codigo_cliente = 302")), 2);
    }));
}

TEST_F(AbasTest, AChangedLimitBecomesOneInitialRequestAtSave)
{
    cliente(303);
    // The limit starts at a known zero, so 750 is certainly a change and leaving the edit alone
    // certainly is not.
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET limite_credito = 0 WHERE id_entidade = 303"));
    struct Caso {
        const char* nome;
        const char* texto;  // typed into the limit edit; null: left as shown
        int pedidos;
    };
    // The unchanged case comes first and the changed one last, because the row checked after the
    // loop is the one left by the last pass.
    const Caso casos[] = {{"unchanged", nullptr, 0}, {"changed", "750", 1}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each case counts its own requests, so those of the pass before are removed.
        exec(QStringLiteral("DELETE FROM tavro_fin.limite_solicitacao"));
        ASSERT_TRUE(abreCliente(303, [&](TF_Entidade2_Cliente& c) {
            auto* limite = qobject_cast<tavro::ui::TDBEdit*>(c.Controle(QStringLiteral("DBE_LimiteCliente")));
            if (k.texto) {
                // Enabled by the test, as keys sent to a disabled edit would not be taken.
                limite->setEnabled(true);
                QTest::keyClicks(limite, QString::fromLatin1(k.texto));
                limite->UpdateRecord();
            }
            // The save closes the screen with mrOk, so abreCliente finds it no longer visible and
            // does not cancel anything.
            ASSERT_TRUE(roda([&] { c.B_GravaClick(nullptr); }));
            EXPECT_EQ(c.ModalResult(), tavro::ui::mrOk);
        }));
        // Read after the screen has closed, so the request must have been committed together with
        // the customer and not just written in the open transaction.
        EXPECT_EQ(
            committed(QStringLiteral("SELECT count(*) FROM tavro_fin.limite_solicitacao WHERE codigo_cliente = 303")).toInt(),
            k.pedidos);
    }
    // The request carries the typed amount, is pending, and has a fixed reason. It was made by the
    // save itself, as no request dialog was opened.
    EXPECT_EQ(committed(QStringLiteral(
                            "SELECT situacao || '|' || motivo || '|' || origem || '|' || valor_solicitado::int || '|' || usuario "
                            "FROM tavro_fin.limite_solicitacao WHERE codigo_cliente = 303"))
                  .toString(),
              QStringLiteral("P|LIMITE DE CRÉDITO INICIAL|EN|750|") + GetUsuario());
}

// ---------------------------------------------------------------- price tables

TEST_F(AbasTest, PriceTablesTheFirstIsTheDefaultAndASecondDefaultIsRefused)
{
    // Just tables 61 and 62 qualify: 63 is cancelled and 64 belongs to another company.
    exec(QStringLiteral(
             "INSERT INTO tavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa, cancelado) "
             "VALUES (61, 1, 'VAREJO', %1, 0), (62, 2, 'ATACADO', %1, 0), (63, 3, 'CANCELADA', %1, 1), "
             "(64, 4, 'OUTRA EMPRESA', %1 + 1, 0)")
             .arg(empresa));
    // Together the two statements set the flag whether or not the company has a parameter row: the
    // update handles an existing one and the insert a missing one.
    exec(QStringLiteral("UPDATE tavro_ven.parametros SET tabela_preco_descentralizada = 1 WHERE codigo_empresa = %1")
             .arg(empresa));
    exec(QStringLiteral("INSERT INTO tavro_ven.parametros (codigo_empresa, tabela_preco_descentralizada) SELECT %1, 1 "
                        "WHERE NOT EXISTS (SELECT 1 FROM tavro_ven.parametros WHERE codigo_empresa = %1)")
             .arg(empresa));
    cliente(304);
    ASSERT_TRUE(abreCliente(304, [&](TF_Entidade2_Cliente& c) {
        // Adds one table through the lookup and checks how many were offered. numero is the
        // table's number, the first column of the lookup, and not its key.
        auto adiciona = [&](int numero, int oferecidas) {
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [&](TForm& f) {
                EXPECT_EQ(dynamic_cast<TF_PesquisaGlobal5&>(f).Query->RecordCount(), oferecidas)
                    << "not cancelled, not linked, of the company";
                aceita<TF_PesquisaGlobal5>(f, numero);
            });
            Acesso<TF_Entidade2_Cliente>::TabelasPreco(c).Adiciona->click();
        };
        // Two tables are offered at first. Once table 1 is linked it leaves the list, so the
        // second call must find one.
        adiciona(1, 2);
        adiciona(2, 1);
        // The first table linked became the default by itself and the second did not: 61:1, 62:0.
        EXPECT_EQ(value(QStringLiteral(
                            "SELECT string_agg(sequencial_tabela_preco || ':' || padrao, ',' ORDER BY sequencial_tabela_preco) "
                            "FROM tavro_fin.cliente_tabela_preco WHERE codigo_cliente = 304"))
                      .toString(),
                  QStringLiteral("61:1,62:0"));
        // Ticking the second table's check box posts at once and is refused.
        const int linha =
            Acesso<TF_Entidade2_Cliente>::TabelasPreco(c).Grade->RowValue(0, QStringLiteral("SEQUENCIAL_TABELA_PRECO")).toInt() ==
                    62
                ? 0
                : 1;
        auto* modelo = Acesso<TF_Entidade2_Cliente>::TabelasPreco(c).Grade->model();
        dialogs.expect(QStringLiteral("Atenção! Marque somente uma tabela de preço como padrão!"), Button::OK);
        // Column 2 holds the check box. Setting it through the model with the check-state role
        // does what a click does, including the immediate post.
        modelo->setData(modelo->index(linha, 2), Qt::Checked, Qt::CheckStateRole);
        EXPECT_EQ(dialogs.last().kind, MsgKind::Warning);
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::TabelasPreco(c).Query->State(), dsEdit) << "the check box stays in edit";
        // The refused post left the row in edit with the mark changed. It has to be given up
        // before the deletion is tried.
        Acesso<TF_Entidade2_Cliente>::TabelasPreco(c).Query->Cancel();
        // Removing asks; No changes nothing.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::No);
        Acesso<TF_Entidade2_Cliente>::TabelasPreco(c).Exclui->click();
        EXPECT_EQ(conta(QStringLiteral("tavro_fin.cliente_tabela_preco WHERE codigo_cliente = 304")), 2);
    }));
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_tabela_preco WHERE codigo_cliente = 304")).toInt(),
              2)
        << "committed by the panel";
}

// ---------------------------------------------------------------- order categories

TEST_F(AbasTest, OrderCategoriesStartNotDefaultAndAnInactiveOneIsRefusedOnlyWhenChosen)
{
    // Category 1 is active and category 2 is not. The link inserted below already uses the
    // inactive one, as a customer would whose category was switched off later.
    exec(
        QStringLiteral("INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, sequencial_categoria_pedido, descricao, ativa) "
                       "VALUES (1, 1, 'VENDA', 1), (2, 2, 'BONIFICACAO', 0)"));
    cliente(305);
    exec(QStringLiteral("INSERT INTO tavro_ven.categoria_pedido_cliente VALUES (70, 305, 2, 0)"));
    // Replaces whatever is registered under this name with the small dialog declared above;
    // TearDown puts the earlier entry back.
    RegistraTela(QStringLiteral("TF_Entidade2_ClienteCateg"),
                 [](QWidget* owner) -> TForm* { return TForm::Create<DialogoCategoria>(owner); });
    ASSERT_TRUE(abreCliente(305, [&](TF_Entidade2_Cliente& c) {
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::CategoriasPedido(c).Query->RecordCount(), 1);
        QStringList itens;
        for (QAction* a : Acesso<TF_Entidade2_Cliente>::CategoriasPedido(c)
                              .Grade->findChild<QMenu*>(QStringLiteral("PopupMenu_Categoria"))
                              ->actions())
            if (a->isVisible())
                itens << a->objectName();
        EXPECT_EQ(itens.join(QLatin1Char(',')), QStringLiteral("MenuItem13,MenuItem14"));
        // The stored inactive category is saved again when only the default mark changes.
        dialogs.expectForm(QStringLiteral("Categorias do Cliente"), [&](TForm& f) {
            // The category of this row is not touched, so the save must pass although category 2
            // is inactive. The check applies when the category is chosen, not each time the row is
            // stored.
            campo(Acesso<TF_Entidade2_Cliente>::CategoriasPedido(c).Query, "DEFAULT")->SetAsFloat(1);
            dynamic_cast<TF_DetailGrid5&>(f).B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::CategoriasPedido(c).Modifica->click();
        EXPECT_EQ(value(QStringLiteral(
                            "SELECT \"DEFAULT\" FROM tavro_ven.categoria_pedido_cliente WHERE id_categoria_pedido_cliente = 70"))
                      .toInt(),
                  1);
        // A new row starts as not default; the inactive category is refused for it.
        dialogs.expectForm(QStringLiteral("Categorias do Cliente"), [&](TForm& f) {
            EXPECT_EQ(campo(Acesso<TF_Entidade2_Cliente>::CategoriasPedido(c).Query, "DEFAULT")->AsInteger(), 0);
            campo(Acesso<TF_Entidade2_Cliente>::CategoriasPedido(c).Query, "SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsFloat(2);
            // The message must be expected before the save, since the box is modal. The refusal
            // leaves the dialog and its row open, so changing the category to 1 and saving again
            // is enough.
            dialogs.expect(QStringLiteral("Atenção! Esta categoria está desativada!"), Button::OK);
            dynamic_cast<TF_DetailGrid5&>(f).B_Grava->click();
            EXPECT_TRUE(f.isVisible()) << "kept open on the category";
            campo(Acesso<TF_Entidade2_Cliente>::CategoriasPedido(c).Query, "SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsFloat(1);
            dynamic_cast<TF_DetailGrid5&>(f).B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::CategoriasPedido(c).Adiciona->click();
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::CategoriasPedido(c).Query->RecordCount(), 2);
        // The new row was stored as not default and the old one kept the mark given to it through
        // the first dialog.
        EXPECT_EQ(value(QStringLiteral("SELECT string_agg(sequencial_categoria_pedido || ':' || \"DEFAULT\", ',' "
                                       "ORDER BY sequencial_categoria_pedido) FROM tavro_ven.categoria_pedido_cliente "
                                       "WHERE codigo_cliente = 305"))
                      .toString(),
                  QStringLiteral("1:0,2:1"));
    }));
    // "Exclui" on an empty list warns and opens nothing.
    exec(QStringLiteral("DELETE FROM tavro_ven.categoria_pedido_cliente"));
    ASSERT_TRUE(abreCliente(305, [&](TF_Entidade2_Cliente& c) {
        dialogs.expect(QStringLiteral("Não existe nenhum registro para ser excluído!"), Button::OK);
        Acesso<TF_Entidade2_Cliente>::CategoriasPedido(c).Exclui->click();
        EXPECT_EQ(dialogs.last().caption, QStringLiteral(".:: Advertência ::."));
    }));
}

// ---------------------------------------------------------------- accounts per order category

class ContaCategoriaTest : public AbasTest {
protected:
    void SetUp() override
    {
        AbasTest::SetUp();
        // Three companies: the current one as a branch, one 50 above it as its head, and one 51
        // above it that gets no accounts. If the current company already has a row, ON CONFLICT
        // leaves that row as it is.
        exec(
            QStringLiteral(
                "INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social) VALUES (%1, 'FILIAL SUL'), (%1 + 50, 'MATRIZ'), (%1 + 51, 'SEM PLANO') "
                "ON CONFLICT DO NOTHING")
                .arg(empresa));
        // Head company first, branch second. This link is what allows the branch to use the head's
        // account 1.1.09.
        exec(QStringLiteral("INSERT INTO tavro_fis.filial VALUES (%1 + 50, %1)").arg(empresa));
        exec(
            QStringLiteral("INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, sequencial_categoria_pedido, descricao) "
                           "VALUES (1, 1, 'VENDA')"));
        // 1: group; 2: leaf of the company; 3: inactive; 4: leaf of the head company; 5: leaf not for customers.
        exec(QStringLiteral(
                 "INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, "
                 "codigo_empresa) VALUES (1, '1.1', 'GRUPO', 1, NULL, %1), (2, '1.1.01', 'CLIENTES', 1, 1, %1), "
                 "(3, '1.1.02', 'VELHA', 0, 1, %1), (4, '1.1.09', 'CLIENTES MATRIZ', 1, NULL, %1 + 50), "
                 "(5, '1.1.05', 'OUTRA', 1, 1, %1)")
                 .arg(empresa));
        // Account 5 (1.1.05) is left out, so it is an active leaf that is not open to customers.
        // The inactive account and the group are included, so that they fail for their own reason
        // and not for missing here.
        exec(QStringLiteral("INSERT INTO tavro_fis.conta_contabil_cliente VALUES (1), (2), (3), (4)"));
        // The key is 8 and the code 80. Tests set the code and expect the key in the stored row.
        exec(QStringLiteral("INSERT INTO tavro_fis.historico VALUES (8, 80, 'VENDA A PRAZO')"));
        cliente(310);
    }
    // Filled by grava when it was given a message, and meant to be read right after that call.
    MsgKind tipoRecusa = MsgKind::None;
    QString focoRecusa;  // the dialog's edit holding the focus after a refusal
    // Fills the new row through the dialog and saves; true when the dialog closed.
    bool grava(TF_Entidade2_Cliente& c, const std::function<void()>& preenche, const char* mensagem = nullptr)
    {
        bool fechou = false;
        dialogs.expectForm(QStringLiteral("Conta Categoria"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_Entidade2ClienteContaCategoria&>(f);
            // Sets the fields directly, without leaving any edit, so the lookups of the edits do
            // not run and the checks of the save stand alone.
            preenche();
            if (mensagem)
                dialogs.expect(QString::fromUtf8(mensagem), Button::OK);
            // The save without the focused edit's exit: the checks of the post alone.
            if (roda([&] { d.Grava(); }))
                d.Close();
            fechou = !d.isVisible();
            if (mensagem) {
                // Read while the dialog is still open: its focus is lost once it closes, and a
                // later message would replace the last one.
                tipoRecusa = dialogs.last().kind;
                focoRecusa = d.focusWidget() ? d.focusWidget()->objectName() : QString();
            }
            if (!fechou) {
                // Cancel gives up the row in edit and CancelUpdates the changes the query still
                // holds unsent. Without them a refused row could be carried into the next case
                // that uses the same list.
                Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query->Cancel();  // the user gives up the row
                Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query->CancelUpdates();
                d.Close();
            }
        });
        Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Adiciona->click();
        return fechou;
    }
};

TEST_F(ContaCategoriaTest, EachCheckBeforeTheRowIsStoredRefusesWithItsText)
{
    struct Caso {
        const char* nome;
        // A null variant sets the field to null, which stands for an edit left empty.
        QVariant categoria, conta, historico, empresaLinha;
        const char* mensagem;
        const char* foco;
    };
    const QVariant nulo;
    // Apart from the field meant to be refused, each row is filled well enough to get that far.
    // 1.1.05 is not open to customers, 1.1.02 is inactive, 1.1 has accounts below it, and 99 is
    // not a registered history. The text with a quote must give the ordinary "not registered"
    // message and not an SQL error. The last row names a company that has no accounts.
    const Caso casos[] = {
        {"no category", nulo, "1.1.01", nulo, nulo, "É necessário informar a categoria do pedido!", "DBEdit1"},
        {"unknown category", 9, "1.1.01", nulo, nulo, "Categoria do pedido não cadastrada!", "DBEdit1"},
        {"no account", 1, nulo, nulo, nulo, "A conta contábil deve ser informada!", "DBEdit2"},
        {"not a customer account", 1, "1.1.05", nulo, nulo,
         "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!", "DBEdit2"},
        {"inactive", 1, "1.1.02", nulo, nulo, "Conta Contábil informada está desativada!!", "DBEdit2"},
        {"sub-accounts", 1, "1.1", nulo, nulo, "Conta Contábil informada não é de último nível!!", "DBEdit2"},
        {"unknown history", 1, "1.1.01", 99, nulo, "Histórico não cadastrado!!", "DBEdit3"},
        {"a quote and a comment stay a value", 1, "1.1.01' OR '1'='1' --", nulo, nulo,
         "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!", "DBEdit2"},
        {"company without chart", 1, "1.1.09", nulo, empresa + 51,
         "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!", "DBEdit2"},
    };
    ASSERT_TRUE(abreCliente(310, [&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            EXPECT_FALSE(grava(
                c,
                [&] {
                    auto* q = Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query;
                    campo(q, "SEQUENCIAL_CATEGORIA_PEDIDO")->SetValue(k.categoria);
                    campo(q, "NUMERO_CONTA")->SetValue(k.conta);
                    campo(q, "CODIGO_HISTORICO")->SetValue(k.historico);
                    campo(q, "CODIGO_EMPRESA")->SetValue(k.empresaLinha);
                },
                k.mensagem));
            EXPECT_EQ(tipoRecusa, MsgKind::Error);
            // The focus must end up in the edit that the message is about, so that the user can
            // correct it at once.
            EXPECT_EQ(focoRecusa, QString::fromLatin1(k.foco));
        }
        // Counted after all the refusals, so a case that stored its row in spite of the message
        // would show here.
        EXPECT_EQ(conta(QStringLiteral("tavro_ven.conta_categoria")), 0);
    }));
}

TEST_F(ContaCategoriaTest, TheHeadCompanysAccountServesABranchAndADuplicateKeepsThePendingRows)
{
    ASSERT_TRUE(abreCliente(310, [&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        EXPECT_FALSE(Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Exclui->isEnabled()) << "an empty list";
        // Without a company the row's account may be the head company's.
        ASSERT_TRUE(grava(c, [&] {
            // CODIGO_EMPRESA stays empty here, and 1.1.09 exists in the head company alone.
            campo(Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query, "SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsFloat(1);
            campo(Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query, "NUMERO_CONTA")->SetAsString(QStringLiteral("1.1.09"));
            campo(Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query, "CODIGO_HISTORICO")->SetAsFloat(80);
        }));
        // Both codes were turned into keys: account 1.1.09 is 4 and history 80 is 8.
        EXPECT_EQ(value(QStringLiteral("SELECT codigo_conta_contabil || ':' || id_historico FROM tavro_ven.conta_categoria"))
                      .toString(),
                  QStringLiteral("4:8"));
        // The list is read again from the database, and with a row in it the delete button opens.
        Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query->Close();
        Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query->Open();
        EXPECT_TRUE(Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Exclui->isEnabled());
        // A pending row of the entity's transaction, then the same category again.
        exec(
            QStringLiteral("INSERT INTO tavro_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, historico) "
                           "VALUES (900, 310, 'PENDENTE')"));
        EXPECT_FALSE(grava(
            c,
            [&] {
                campo(Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query, "SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsFloat(1);
                campo(Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query, "NUMERO_CONTA")
                    ->SetAsString(QStringLiteral("1.1.01"));
            },
            "Esta Categoria de Entrada já está cadastrada."));
        // A duplicate is reported as a warning, unlike the errors of the other checks.
        EXPECT_EQ(tipoRecusa, MsgKind::Warning);
        EXPECT_EQ(conta(QStringLiteral("tavro_fin.ocorrencia_cliente WHERE sequencial_ocorrencia_cliente = 900")), 1)
            << "only the dialog's own work is undone";
    }));
    // The account stored first is still there after the panel has committed, and the duplicate is
    // not.
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.conta_categoria")).toInt(), 1);
}

TEST_F(ContaCategoriaTest, TheDialogsAccountExitAcceptsOnlyAnActiveAccountOfTheCompanyOrItsHead)
{
    ASSERT_TRUE(abreCliente(310, [&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        dialogs.expectForm(QStringLiteral("Conta Categoria"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_Entidade2ClienteContaCategoria&>(f);
            TField* numero = campo(Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query, "NUMERO_CONTA");
            struct Caso {
                const char* conta;
                bool aceita;
                const char* descricao;
            };
            // Leaving the edit accepts the group 1.1, which the save refuses as not being of the
            // last level. An inactive account and an unknown one get the same message here, while
            // the save tells them apart.
            const Caso casos[] = {
                {"1.1.09", true, "CLIENTES MATRIZ"}, {"1.1", true, "GRUPO"}, {"1.1.02", false, ""}, {"7.7", false, ""}};
            for (const Caso& k : casos) {
                SCOPED_TRACE(k.conta);
                numero->SetAsString(QString::fromLatin1(k.conta));
                if (!k.aceita)
                    dialogs.expect(QStringLiteral("Não foi localizado conta contábil para empresa, ou não existe no Veltrana!"),
                                   Button::OK);
                EXPECT_EQ(roda([&] { d.DBEdit2Exit(d.DBEdit2); }), k.aceita);
                // After a refusal the description must be empty. The case before 1.1.02 left
                // "GRUPO" there, so a text that was merely not updated would fail.
                EXPECT_EQ(campo(Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query, "DESC_CONTA_CONTABIL")->AsString(),
                          QString::fromUtf8(k.descricao));
            }
            // The account lookup offers only active leaf customer accounts of the company or its head.
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [&](TForm& p) {
                auto& pesquisa = dynamic_cast<TF_PesquisaGlobal5&>(p);
                QStringList contas;
                for (pesquisa.Query->First(); !pesquisa.Query->Eof(); pesquisa.Query->Next())
                    contas << pesquisa.Query->Fields(0)->AsString();
                // Sorted because this check is about which accounts are offered and not about
                // their order. 1.1 is a group, 1.1.02 inactive and 1.1.05 not open to customers,
                // which leaves one account of the branch and one of its head.
                contas.sort();
                EXPECT_EQ(contas.join(QLatin1Char(',')), QStringLiteral("1.1.01,1.1.09"));
                aceita<TF_PesquisaGlobal5>(p, QStringLiteral("1.1.01"));
            });
            d.SpeedButton2->click();
            EXPECT_EQ(numero->AsString(), QStringLiteral("1.1.01"));
            EXPECT_EQ(campo(Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query, "DESC_CONTA_CONTABIL")->AsString(),
                      QStringLiteral("CLIENTES"));
            // The search has changed the row, so closing asks whether to save. Answering No leaves
            // the dialog without storing anything.
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), Button::No);
            f.Close();
        });
        Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Adiciona->click();
    }));
}

// ---------------------------------------------------------------- accounts per company

TEST_F(ContaCategoriaTest, AccountsPerCompanyTheColumnChecksOfferOnlyCustomerAccountsThePostAnyLeaf)
{
    ASSERT_TRUE(abreCliente(310, [&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        TQuery* q = Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Query;
        // The handler wants the grid's column object, so the column is looked up by the field it
        // shows and not by its position.
        auto coluna = [&](const char* nome) {
            return Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Grade->ColumnByField(QString::fromLatin1(nome));
        };
        // The grid's own insert adds nothing.
        EXPECT_FALSE(roda([&] { q->Append(); }));
        EXPECT_EQ(q->State(), dsBrowse);
        // An emptied company cancels the new row.
        Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Adiciona->click();
        ASSERT_EQ(q->State(), dsInsert);
        // The column is left with the company still empty, which counts as giving up the row
        // rather than as an error, so no message is expected.
        Acesso<TF_Entidade2_Cliente>::DBGrid15ColExit(c, coluna("CODIGO_EMPRESA"));
        EXPECT_EQ(q->State(), dsBrowse);
        EXPECT_TRUE(q->IsEmpty());
        // So does a post without company.
        Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Adiciona->click();
        EXPECT_FALSE(roda([&] { q->Post(); }));
        EXPECT_EQ(q->State(), dsBrowse);
        EXPECT_TRUE(q->IsEmpty());
        struct Caso {
            const char* nome;
            QVariant empresaLinha;
            const char* conta;
            const char* coluna;
            const char* mensagem;  // null: accepted
        };
        // Unlike the dialog per order category, this list does not accept the head company's
        // account: 1.1.09 is refused for the branch. The first case has no account because the
        // company alone is to be refused.
        const Caso casos[] = {
            {"company without chart", empresa + 51, nullptr, "CODIGO_EMPRESA",
             "Empresa inexistente ou não possui Plano de Contas cadastrado!"},
            {"not a customer account", empresa, "1.1.05", "CONTA", "Conta inexistente ou não cadastrada para esta empresa!"},
            {"another company's account", empresa, "1.1.09", "CONTA", "Conta inexistente ou não cadastrada para esta empresa!"},
            {"sub-accounts", empresa, "1.1", "CONTA", "A conta não é do último nível !"},
            {"inactive", empresa, "1.1.02", "CONTA", "Conta Contábil informada está desativada!"},
        };
        Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Adiciona->click();
        // Moving the grid's cell off a refused company keeps it in the company column.
        campo(q, "CODIGO_EMPRESA")->SetAsFloat(empresa + 51);
        auto* modelo = Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Grade->model();
        // The current cell is put on the company column first, so that the next move leaves that
        // column and triggers its check.
        Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Grade->setCurrentIndex(modelo->index(0, 0));
        dialogs.expect(QStringLiteral("Empresa inexistente ou não possui Plano de Contas cadastrado!"), Button::OK);
        Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Grade->setCurrentIndex(modelo->index(0, 2));
        // The move to column 2 was undone, so the user stays on the value that has to be
        // corrected.
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Grade->currentIndex().column(), 0);
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            // All the cases reuse the one new row, since a refusal leaves it in insert. Company
            // and account are therefore both set every time, and no value of the case before
            // remains.
            campo(q, "CODIGO_EMPRESA")->SetValue(k.empresaLinha);
            campo(q, "CONTA")->SetValue(k.conta ? QVariant(QString::fromLatin1(k.conta)) : QVariant());
            dialogs.expect(QString::fromUtf8(k.mensagem), Button::OK);
            EXPECT_FALSE(roda([&] { Acesso<TF_Entidade2_Cliente>::DBGrid15ColExit(c, coluna(k.coluna)); }));
            EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
            EXPECT_EQ(q->State(), dsInsert) << "the row stays for correction";
        }
        // A customer account: leaving its column posts and writes the row.
        campo(q, "CODIGO_EMPRESA")->SetAsFloat(empresa);
        campo(q, "CONTA")->SetAsString(QStringLiteral("1.1.01"));
        // Leaving the company column fills in the company's name and leaves the row open; leaving
        // the account column, further down, is what posts it.
        ASSERT_TRUE(roda([&] { Acesso<TF_Entidade2_Cliente>::DBGrid15ColExit(c, coluna("CODIGO_EMPRESA")); }));
        EXPECT_EQ(campo(q, "RAZAO_SOCIAL_EMPRESA")->AsString(),
                  value(QStringLiteral("SELECT razao_social FROM tavro_fis.empresa WHERE codigo_empresa = %1").arg(empresa))
                      .toString());
        ASSERT_TRUE(roda([&] { Acesso<TF_Entidade2_Cliente>::DBGrid15ColExit(c, coluna("CONTA")); }));
        EXPECT_EQ(q->State(), dsBrowse);
        EXPECT_EQ(value(QStringLiteral("SELECT codigo_empresa || ':' || codigo_conta_contabil FROM tavro_fis.parametro_cliente "
                                       "WHERE codigo_cliente = 310"))
                      .toString(),
                  QStringLiteral("%1:2").arg(empresa));
        // The post alone accepts an active leaf of the company that is not open to customers.
        ASSERT_TRUE(roda([&] { q->Edit(); }));
        campo(q, "CONTA")->SetAsString(QStringLiteral("1.1.05"));
        ASSERT_TRUE(roda([&] { q->Post(); }));
        EXPECT_EQ(
            value(QStringLiteral("SELECT codigo_conta_contabil FROM tavro_fis.parametro_cliente WHERE codigo_cliente = 310"))
                .toInt(),
            5);
        EXPECT_TRUE(Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Exclui->isEnabled());
        // No and then Yes on the same row: the first must leave it in place and the second must
        // remove it.
        dialogs.expect(QStringLiteral("Deseja excluir o registro?"), Button::No);
        Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Exclui->click();
        EXPECT_EQ(conta(QStringLiteral("tavro_fis.parametro_cliente WHERE codigo_cliente = 310")), 1);
        dialogs.expect(QStringLiteral("Deseja excluir o registro?"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Exclui->click();
        EXPECT_EQ(conta(QStringLiteral("tavro_fis.parametro_cliente WHERE codigo_cliente = 310")), 0);
    }));
    // The single account excludes the accounts per company.
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET codigo_conta_contabil = 2 WHERE id_entidade = 310"));
    ASSERT_TRUE(abreCliente(310, [&](TF_Entidade2_Cliente& c) {
        dialogs.expect(
            QStringLiteral("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação."),
            Button::OK);
        // The handler is called directly, so the refusal is tested whatever the state of its
        // button.
        EXPECT_FALSE(roda([&] { Acesso<TF_Entidade2_Cliente>::SpeedButton21Click(c, nullptr); }));
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Query->State(), dsBrowse);
    }));
}

TEST_F(ContaCategoriaTest, AccountsPerCompanyF3SearchesTheCompanyThenItsCustomerLeafAccounts)
{
    ASSERT_TRUE(abreCliente(310, [&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Adiciona->click();
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Query->State(), dsInsert);
        Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Grade->SetSelectedIndex(0);
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [&](TForm& f) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(f);
            // The branch and its head have accounts; the company 51 above has none and is not
            // offered.
            EXPECT_EQ(p.Query->RecordCount(), 2) << "the companies with a chart of accounts";
            aceita<TF_PesquisaGlobal5>(f, empresa);
        });
        QTest::keyClick(Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Grade, Qt::Key_F3);
        EXPECT_EQ(campo(Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Query, "RAZAO_SOCIAL_EMPRESA")->AsString(),
                  QStringLiteral("FILIAL SUL"));
        // Column 2 is the account. Its search depends on the company chosen just before, so the
        // two searches have to run in this order.
        Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Grade->SetSelectedIndex(2);
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [&](TForm& f) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(f);
            QStringList contas;
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                contas << p.Query->Fields(0)->AsString();
            // This search also lists the inactive 1.1.02, which the dialog per order category
            // leaves out, and it does not list the head's 1.1.09. The list is not sorted by the
            // test, so the order is checked as well.
            EXPECT_EQ(contas.join(QLatin1Char(',')), QStringLiteral("1.1.01,1.1.02")) << "leaf customer accounts of the company";
            aceita<TF_PesquisaGlobal5>(f, QStringLiteral("1.1.01"));
        });
        QTest::keyClick(Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Grade, Qt::Key_F3);
        // Choosing the account was enough to store the row, and the grid went back to the company
        // column.
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Query->State(), dsBrowse) << "posted";
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Grade->SelectedIndex(), 0);
        EXPECT_EQ(
            value(QStringLiteral("SELECT codigo_conta_contabil FROM tavro_fis.parametro_cliente WHERE codigo_cliente = 310"))
                .toInt(),
            2);
    }));
}

// ---------------------------------------------------------------- coded fields

TEST_F(AbasTest, TheLayoutsRefuseMissingInactiveOrWrongKindEntries)
{
    exec(QStringLiteral(
        "INSERT INTO tavro_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (1, 'ETIQUETA', 1), (2, 'VELHA', 0)"));
    // After the description come the expedition mark and the active mark. Layout 2 fails for being
    // inactive and layout 3 for not being an expedition layout.
    exec(
        QStringLiteral("INSERT INTO tavro_ven.layout_arquivo_exp_rec VALUES (1, 'EXPEDICAO', 1, 1), (2, 'INATIVO', 1, 0), "
                       "(3, 'RECEPCAO', 0, 1)"));
    cliente(320);
    struct Caso {
        const char* edit;
        const char* texto;
        const char* mensagem;  // null: accepted
        const char* descricao;
        const char* coluna;
    };
    // For each edit the accepted code comes first and leaves a description behind. An empty
    // description after the refusals then shows that it was cleared and not just never filled.
    const Caso casos[] = {
        {"DBE_LayoutEtiqueta", "1", nullptr, "ETIQUETA", "LAYOUT_ETQ_CLIENTE_DESCRICAO"},
        {"DBE_LayoutEtiqueta", "9", "Layout (9) inexistente! Por favor, verifique!", "", "LAYOUT_ETQ_CLIENTE_DESCRICAO"},
        {"DBE_LayoutEtiqueta", "2", "O Layout (2) encontra-se inativo! Por favor, verifique! ", "",
         "LAYOUT_ETQ_CLIENTE_DESCRICAO"},
        {"DBEdit_LayoutExpedicao", "1", nullptr, "EXPEDICAO", "DESCRICAO_LAYOUT"},
        {"DBEdit_LayoutExpedicao", "9", "O Layout Arquivo escolhido não existe ou ainda não foi cadastrado!", "",
         "DESCRICAO_LAYOUT"},
        {"DBEdit_LayoutExpedicao", "2",
         "O Layout Arquivo escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Arquivo Expedição/Recepção!", "",
         "DESCRICAO_LAYOUT"},
        {"DBEdit_LayoutExpedicao", "3",
         "O Layout Arquivo escolhido não é do Tipo \"Expedição\"!  Por favor, verifique o Cadastro de Layout Arquivo Expedição/Recepção!",
         "", "DESCRICAO_LAYOUT"},
    };
    ASSERT_TRUE(abreCliente(320, [&](TF_Entidade2_Cliente& c) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(k.edit) + " " + k.texto);
            auto* edit = qobject_cast<tavro::ui::TDBEdit*>(c.Controle(QString::fromLatin1(k.edit)));
            // SetText changes what the edit shows and UpdateRecord carries it to the field, which
            // the exit then reads.
            edit->SetText(QString::fromLatin1(k.texto));
            edit->UpdateRecord();
            if (k.mensagem)
                dialogs.expect(QString::fromUtf8(k.mensagem), Button::OK);
            EXPECT_EQ(roda([&] { edit->OnExit(edit); }), k.mensagem == nullptr);
            if (k.mensagem) {
                EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
            }
            EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), k.coluna)->AsString(), QString::fromUtf8(k.descricao));
        }
        EXPECT_TRUE(campo(parte<TQuery>(c, "qryCliente"), "ID_LAYOUT_ARQUIVO_EXP_REC")->IsNull())
            << "a refused expedition layout is cleared";
    }));
}

TEST_F(AbasTest, TheRegionRightTheRouteWarningAndThePlainMembers)
{
    exec(QStringLiteral("INSERT INTO tavro_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (3, 'SUL')"));
    // Links route 5 to the city and its 12.5 km. The description built from it must read "BLUMENAU
    // - SC - Km Rota 12.50".
    exec(QStringLiteral("INSERT INTO tavro_fin.cidade_regiao VALUES (5, 4202404, 12.5)"));
    exec(QStringLiteral("INSERT INTO tavro_ven.arquivo_faturamento VALUES (4, 'EDI')"));
    cliente(321);
    ASSERT_TRUE(abreCliente(321, [&](TF_Entidade2_Cliente& c) {
        // A user without a staff row may not change an existing customer's region.
        EXPECT_FALSE(c.Controle(QStringLiteral("dbeRegiaoVenda"))->isEnabled());
        EXPECT_FALSE(parte<QToolButton>(c, "sbPesquisaRegiao")->isEnabled());
        // The route warns and keeps the code.
        campo(parte<TQuery>(c, "qryCliente"), "ID_CIDADE_REGIAO")->SetAsFloat(6);
        dialogs.expect(QStringLiteral("ATENÇÃO! Rota não localizado, por favor verifique!"), Button::OK);
        Acesso<TF_Entidade2_Cliente>::edtRotaExit(c, nullptr);
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "ID_CIDADE_REGIAO")->AsInteger(), 6);
        EXPECT_TRUE(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_CIDADE_REGIAO")->AsString().isEmpty());
        campo(parte<TQuery>(c, "qryCliente"), "ID_CIDADE_REGIAO")->SetAsFloat(5);
        Acesso<TF_Entidade2_Cliente>::edtRotaExit(c, nullptr);
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_CIDADE_REGIAO")->AsString(),
                  QStringLiteral("BLUMENAU - SC - Km Rota 12.50"));
        // The situation's empty code keeps its description; the export file's empties it.
        auto* situacao = qobject_cast<tavro::ui::TDBEdit*>(c.Controle(QStringLiteral("DBESITUACAO")));
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_SITUACAO")->AsString(), QStringLiteral("NORMAL"));
        // The two coded fields differ on purpose: emptying the situation's code leaves "NORMAL" in
        // place, while emptying the export file's code, further down, clears its description.
        campo(parte<TQuery>(c, "qryCliente"), "CODIGO_SITUACAO")->Clear();
        situacao->OnExit(situacao);
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_SITUACAO")->AsString(), QStringLiteral("NORMAL"));
        // A search writes the chosen code and its description; a cancelled one changes nothing.
        auto* arquivo = c.findChild<QToolButton*>(QStringLiteral("btnArquivoExportarFaturamento"));
        // Cancelling comes first, while the field is still null, so a search that wrote something
        // in spite of the cancel would be seen.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"),
                           [&](TForm& f) { dynamic_cast<TF_PesquisaGlobal5&>(f).B_Cancela->click(); });
        arquivo->click();
        EXPECT_TRUE(campo(parte<TQuery>(c, "qryCliente"), "ID_ARQUIVO_FATURAMENTO")->IsNull());
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [&](TForm& f) { aceita<TF_PesquisaGlobal5>(f, 4); });
        arquivo->click();
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "ID_ARQUIVO_FATURAMENTO")->AsInteger(), 4);
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_ARQUIVO_FATURAMENTO")->AsString(), QStringLiteral("EDI"));
        auto* edit = qobject_cast<tavro::ui::TDBEdit*>(c.Controle(QStringLiteral("edtArquivoExportarFaturamento")));
        campo(parte<TQuery>(c, "qryCliente"), "ID_ARQUIVO_FATURAMENTO")->Clear();
        edit->OnExit(edit);
        EXPECT_TRUE(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_ARQUIVO_FATURAMENTO")->AsString().isEmpty());
    }));
    // The registration-type search offers only the types granted to the user; the price-table type
    // registry opens beside its search.
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) VALUES (5, 7, 'VAREJO'), (6, 8, 'ATACADO')"));
    // Type 6 is granted to the current user and type 5 to another, so the search must offer
    // ATACADO alone. The code shown for it is 8, not its key.
    exec(QStringLiteral("INSERT INTO tavro_fin.tipo_cadastro_usuario VALUES (6, '%1'), (5, 'OUTRO')").arg(GetUsuario()));
    ASSERT_TRUE(abreCliente(321, [&](TF_Entidade2_Cliente& c) {
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [&](TForm& f) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(f);
            ASSERT_EQ(p.Query->RecordCount(), 1);
            EXPECT_EQ(p.Query->Fields(0)->AsString(), QStringLiteral("ATACADO"));
            p.B_OK->click();
        });
        c.findChild<QToolButton*>(QStringLiteral("b_tipo_cadastro"))->click();
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "CODIGO_TIPO_CADASTRO")->AsInteger(), 8);
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_TIPO_CADASTRO")->AsString(), QStringLiteral("ATACADO"));
        dialogs.expectForm(QStringLiteral("Tipos Tabela"), [](TForm& f) { f.Close(); });
        c.findChild<QToolButton*>(QStringLiteral("b_cad_tipo_tabela"))->click();
    }));
    // With the right (or for a new customer) the region opens.
    exec(QStringLiteral("INSERT INTO tavro_rh.funcionario (codigo_funcionario, nome, username, alterar_regiao_venda) "
                        "VALUES (900, 'GERENTE', '%1', 1)")
             .arg(GetUsuario()));
    ASSERT_TRUE(abreCliente(321, [&](TF_Entidade2_Cliente& c) {
        EXPECT_TRUE(c.Controle(QStringLiteral("dbeRegiaoVenda"))->isEnabled());
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"),
                           [&](TForm& f) { aceita<TF_PesquisaGlobal>(f, QStringLiteral("SUL")); });
        parte<QToolButton>(c, "sbPesquisaRegiao")->click();
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 3);
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_REGIAO")->AsString(), QStringLiteral("SUL"));
    }));
}

TEST_F(AbasTest, TheRegionSearchLocksTheSituationOnlyWhenItPutsTheRowInEdit)
{
    exec(QStringLiteral("INSERT INTO tavro_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (3, 'SUL'), (4, 'NORTE')"));
    exec(QStringLiteral("INSERT INTO tavro_rh.funcionario (codigo_funcionario, nome, username, alterar_regiao_venda) "
                        "VALUES (901, 'GERENTE', '%1', 1)")
             .arg(GetUsuario()));
    cliente(322);
    ASSERT_TRUE(abreCliente(322, [&](TF_Entidade2_Cliente& c) {
        QWidget* situacao = c.Controle(QStringLiteral("DBESITUACAO"));
        // Enables the situation's controls by hand, so that finding them disabled afterwards can
        // be put down to the search just made.
        auto destrava = [&] {
            situacao->setEnabled(true);
            parte<QToolButton>(c, "sbPesquisaSituacao")->setEnabled(true);
        };
        // The search has to start on a row that is being browsed, as the first two parts are about
        // whether it puts the row in edit.
        if (parte<TQuery>(c, "qryCliente")->State() != dsBrowse)
            parte<TQuery>(c, "qryCliente")->Cancel();
        ASSERT_EQ(parte<TQuery>(c, "qryCliente")->State(), dsBrowse);
        // A cancelled search leaves the row and the situation as they are.
        destrava();
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"),
                           [](TForm& f) { dynamic_cast<TF_PesquisaGlobal&>(f).B_Cancela->click(); });
        parte<QToolButton>(c, "sbPesquisaRegiao")->click();
        EXPECT_EQ(parte<TQuery>(c, "qryCliente")->State(), dsBrowse);
        EXPECT_TRUE(situacao->isEnabled());
        // Put in edit by the search: the stored customer's situation is locked again.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"),
                           [&](TForm& f) { aceita<TF_PesquisaGlobal>(f, QStringLiteral("SUL")); });
        parte<QToolButton>(c, "sbPesquisaRegiao")->click();
        // The accepted region took the row from browsing to edit, and that step locked the
        // situation that the test had just opened.
        EXPECT_EQ(parte<TQuery>(c, "qryCliente")->State(), dsEdit);
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 3);
        EXPECT_FALSE(situacao->isEnabled());
        EXPECT_FALSE(parte<QToolButton>(c, "sbPesquisaSituacao")->isEnabled());
        // Already in edit: the code changes, the situation's controls are left alone.
        destrava();
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"),
                           [&](TForm& f) { aceita<TF_PesquisaGlobal>(f, QStringLiteral("NORTE")); });
        parte<QToolButton>(c, "sbPesquisaRegiao")->click();
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 4);
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_REGIAO")->AsString(), QStringLiteral("NORTE"));
        EXPECT_TRUE(situacao->isEnabled());
        EXPECT_TRUE(parte<QToolButton>(c, "sbPesquisaSituacao")->isEnabled());
    }));
}

// ---------------------------------------------------------------- commercial information

class ComercialTest : public AbasTest {
protected:
    void SetUp() override
    {
        AbasTest::SetUp();
        exec(QStringLiteral("INSERT INTO tavro_ven.canal_vendas VALUES (1, 'VAREJO'), (2, 'FOOD SERVICE')"));
        // Type 77, code 3, has a sales channel of its own, and type 78, code 4, has none. Together
        // with the pair registered below they cover the ways a channel can be found or be missing.
        exec(QStringLiteral(
            "INSERT INTO tavro_fin.tipo_cliente (sequencial_tipo_cliente, codigo_tipo_cliente, descricao, detalhe, id_canal_vendas) "
            "VALUES (77, 3, 'MERCADO', 'PEQUENO VAREJO', 1), (78, 4, 'SEM CANAL', NULL, NULL)"));
        // Services 1 and 2 get items below; service 3 has none and is used for the refusal about
        // missing items.
        exec(QStringLiteral("INSERT INTO tavro_ven.tipo_atendimento VALUES (1, 'BALCAO'), (2, 'ENTREGA'), (3, 'SEM ITENS')"));
        exec(QStringLiteral("INSERT INTO tavro_ven.cliente_metragem VALUES (10, 'ATE 100M'), (11, 'ACIMA 100M')"));
        exec(QStringLiteral("INSERT INTO tavro_ven.cliente_funcionarios VALUES (20, 'ATE 10'), (21, 'ACIMA 10')"));
        exec(QStringLiteral(
            "INSERT INTO tavro_ven.cliente_niveis (id_cliente_niveis, descricao, nivel) VALUES (30, 'A', 1), (31, 'B', 2)"));
        exec(QStringLiteral("INSERT INTO tavro_ven.cliente_tamanho VALUES (40, 'GRANDE')"));
        exec(QStringLiteral("INSERT INTO tavro_ven.publico_vendas VALUES (50, 'CLASSE A')"));
        // After the key and the service come floor area, staff band, level and trays. Service 1
        // gives 10, 20, 30 and 1; service 2 gives 11, 21, 31 and 0. No value is shared, so each
        // field tells which service filled it.
        exec(QStringLiteral("INSERT INTO tavro_ven.tipo_atendimento_item VALUES (1, 1, 10, 20, 30, 1), (2, 2, 11, 21, 31, 0)"));
        // For type 77 with service 2 the channel is 2, FOOD SERVICE, although the type's own
        // channel is 1.
        exec(QStringLiteral("INSERT INTO tavro_fin.tipo_cliente_canal VALUES (77, 2, 2)"));
        cliente(330);
    }
    // Types the code into the edit's column and leaves it; false on the refusal.
    bool sai(TF_Entidade2_Cliente& c, const char* edit, const char* coluna, const QVariant& valor)
    {
        // The code goes straight to the field and then the edit's exit handler runs, which is
        // where these fields are checked and their dependent values filled.
        campo(parte<TQuery>(c, "qryCliente"), coluna)->SetValue(valor);
        auto* e = qobject_cast<tavro::ui::TDBEdit*>(c.Controle(QString::fromLatin1(edit)));
        return roda([&] { e->OnExit(e); });
    }
};

TEST_F(ComercialTest, EachRefusalOfTheCommercialFieldsShowsItsWarning)
{
    struct Caso {
        const char* nome;
        // Sets the fields the case depends on, without leaving their edits. It may be empty, which
        // the loop tests before calling it.
        std::function<void(TF_Entidade2_Cliente&)> antes;
        const char* edit;
        const char* coluna;
        QVariant valor;
        const char* mensagem;
    };
    // Service 3 is refused for having no items. Floor area 11 and staff band 21 do exist but
    // belong to service 2, so with service 1 they are refused. The codes 9, 49, 59 and 39 are not
    // registered at all.
    const Caso casos[] = {
        {"service without type", {}, "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", 1, "É Necessário informar o Tipo de Cliente!"},
        {"unknown type", {}, "edtTipoCliente", "CODIGO_TIPO_CLIENTE", 9, "Tipo Cliente não Cadastrado!"},
        {"service without items",
         [](TF_Entidade2_Cliente& c) { campo(parte<TQuery>(c, "qryCliente"), "CODIGO_TIPO_CLIENTE")->SetAsFloat(3); },
         "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", 3, "Itens do Tipo de Atendimento não Cadastrado!"},
        {"size", {}, "edtTamanho", "ID_CLIENTE_TAMANHO", 49, "Tamanho Cliente não Cadastrado!"},
        {"public", {}, "edtPublico", "ID_PUBLICO_VENDAS", 59, "Publico Vendas não Cadastrado!"},
        {"floor area without service",
         {},
         "edtMetragem",
         "ID_CLIENTE_METRAGEM",
         10,
         "É Necessário Informar o Tipo de Atendimento!"},
        {"floor area of another service",
         [](TF_Entidade2_Cliente& c) { campo(parte<TQuery>(c, "qryCliente"), "ID_TIPO_ATENDIMENTO")->SetAsFloat(1); },
         "edtMetragem", "ID_CLIENTE_METRAGEM", 11, "Metragem Cliente não Cadastrada para este Tipo de Atendimento!"},
        {"staff band of another service",
         [](TF_Entidade2_Cliente& c) { campo(parte<TQuery>(c, "qryCliente"), "ID_TIPO_ATENDIMENTO")->SetAsFloat(1); },
         "edtFuncionarios", "ID_CLIENTE_FUNCIONARIOS", 21, "Funcionário Cliente não Cadastrado!"},
        {"level", [](TF_Entidade2_Cliente& c) { campo(parte<TQuery>(c, "qryCliente"), "ID_TIPO_ATENDIMENTO")->SetAsFloat(1); },
         "edtNivel", "ID_CLIENTE_NIVEIS", 39, "Níveis Cliente não Cadastrado!"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The screen is opened anew for each case, so a type or service set for one case cannot
        // satisfy the condition that the next one lacks.
        ASSERT_TRUE(abreCliente(330, [&](TF_Entidade2_Cliente& c) {
            if (k.antes)
                k.antes(c);
            dialogs.expect(QString::fromUtf8(k.mensagem), Button::OK);
            EXPECT_FALSE(sai(c, k.edit, k.coluna, k.valor));
            EXPECT_EQ(dialogs.last().kind, MsgKind::Warning);
        }));
    }
    // An unregistered type is never remembered: leaving again repeats the refusal.
    ASSERT_TRUE(abreCliente(330, [&](TF_Entidade2_Cliente& c) {
        // If the screen remembered the refused code as the last one checked, the second exit would
        // find it unchanged and let it through.
        for (int vez = 0; vez < 2; ++vez) {
            dialogs.expect(QStringLiteral("Tipo Cliente não Cadastrado!"), Button::OK);
            EXPECT_FALSE(sai(c, "edtTipoCliente", "CODIGO_TIPO_CLIENTE", 9));
        }
    }));
}

TEST_F(ComercialTest, TheServiceTypeGivesBandsLevelTraysAndTheChannel)
{
    ASSERT_TRUE(abreCliente(330, [&](TF_Entidade2_Cliente& c) {
        ASSERT_TRUE(sai(c, "edtTipoCliente", "CODIGO_TIPO_CLIENTE", 3));
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_TIPO_CLIENTE")->AsString(), QStringLiteral("MERCADO"));
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "DETALHE_TIPO_CLIENTE")->AsString(), QStringLiteral("PEQUENO VAREJO"));
        // The typed code 3 was turned into the key 77.
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "SEQUENCIAL_TIPO_CLIENTE")->AsInteger(), 77);
        // The first service: the type's own channel (no channel for the pair).
        ASSERT_TRUE(sai(c, "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", 1));
        struct Valor {
            const char* coluna;
            QVariant esperado;
        };
        // Numbers and texts are compared as strings, which lets one table hold both. Channel 1 is
        // the type's own, as none is registered for type 77 with service 1.
        for (const Valor& v :
             {Valor{"ID_CLIENTE_METRAGEM", 10}, Valor{"ID_CLIENTE_FUNCIONARIOS", 20}, Valor{"ID_CLIENTE_NIVEIS", 30},
              Valor{"BANDEJADO", 1}, Valor{"DESCRICAO_CLIENTE_METRAGEM", "ATE 100M"}, Valor{"NIVEL", 1},
              Valor{"ID_CANAL_VENDAS", 1}, Valor{"DESCRICAO_CANAL_VENDAS", "VAREJO"}})
            EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), v.coluna)->AsString(), v.esperado.toString()) << v.coluna;
        // A manual change survives leaving the unchanged service edit.
        campo(parte<TQuery>(c, "qryCliente"), "BANDEJADO")->SetAsFloat(2);
        ASSERT_TRUE(sai(c, "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", 1));
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "BANDEJADO")->AsInteger(), 2);
        // The channel registered for the pair wins.
        ASSERT_TRUE(sai(c, "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", 2));
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "ID_CLIENTE_METRAGEM")->AsInteger(), 11);
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "BANDEJADO")->AsInteger(), 0);
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_CANAL_VENDAS")->AsString(), QStringLiteral("FOOD SERVICE"));
        // A type without a channel of its own or for the pair: both channel fields empty.
        ASSERT_TRUE(sai(c, "edtTipoCliente", "CODIGO_TIPO_CLIENTE", 4));
        EXPECT_TRUE(campo(parte<TQuery>(c, "qryCliente"), "ID_CANAL_VENDAS")->IsNull());
        EXPECT_TRUE(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_CANAL_VENDAS")->IsNull());
        // The floor-area search lists only the service's bands.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [&](TForm& f) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(f);
            // The service is still 2, whose single item has floor area 11.
            EXPECT_EQ(p.Query->RecordCount(), 1);
            aceita<TF_PesquisaGlobal5>(f, 11);
        });
        c.findChild<QToolButton*>(QStringLiteral("btnMetragem"))->click();
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_CLIENTE_METRAGEM")->AsString(), QStringLiteral("ACIMA 100M"));
        // Emptying the service clears what it gave.
        ASSERT_TRUE(sai(c, "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", QVariant()));
        EXPECT_TRUE(campo(parte<TQuery>(c, "qryCliente"), "ID_CLIENTE_METRAGEM")->IsNull());
        EXPECT_TRUE(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_CLIENTE_METRAGEM")->AsString().isEmpty());
    }));
}

// ---------------------------------------------------------------- the tabs and dialogs as pictures

// The tabs of credit, commercial information, accounts, order categories and price tables and
// their dialogs over the demo customer; the pictures go to TAVRO_SCREENSHOT_DIR when it is set.
class EntityGalleryAbas : public AbasTest {
protected:
    // Takes the picture, checks that no caption touches its field, and returns how many different
    // colours a sample of every third pixel holds. Callers ask for more than 8, which a blank or
    // unpainted screen would not reach.
    int foto(QWidget& w, const QString& nome)
    {
        const QImage imagem = tavro::test::shoot(w, nome);
        EXPECT_EQ(tavro::test::captionsTouchingTheirFields(w), "") << nome.toStdString();
        QSet<QRgb> cores;
        for (int y = 0; y < imagem.height(); y += 3)
            for (int x = 0; x < imagem.width(); x += 3)
                cores.insert(imagem.pixel(x, y));
        return int(cores.size());
    }
};

TEST_F(EntityGalleryAbas, TheDemoCustomersTabsAndDialogs)
{
    // The demo's companies, then its customers.
    for (const char* arquivo : {"10_empresas.sql", "80_clientes.sql"}) {
        QFile demo(QDir(QStringLiteral(TAVRO_DEMO_DIR)).filePath(QLatin1String(arquivo)));
        // Stops the test if a file cannot be opened, since the checks below rely on its rows.
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << arquivo;
        TQuery carga;
        carga.SetDatabaseName(QStringLiteral("Data_Base"));
        carga.SQL().SetText(QString::fromUtf8(demo.readAll()));
        // The whole file runs as one statement text. A demo row that no longer fits the tables
        // fails here, with the file's name, rather than later as a wrong count.
        ASSERT_TRUE(roda([&] { carga.ExecSQL(); })) << "the demo rows load on the suite: " << arquivo;
    }
    config(QStringLiteral("aprovacao_limite_credito"), 1);
    ASSERT_TRUE(abreCliente(62000, [&](TF_Entidade2_Cliente& c) {
        // A fixed size keeps the pictures comparable from one run to the next.
        c.resize(1000, 720);
        // Each list must have its two demo rows, so that none of the pictures shows an empty grid.
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Limites(c).Query->RecordCount(), 2);
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Documentos(c).Query->RecordCount(), 2);
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::ContasEmpresa(c).Query->RecordCount(), 2);
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query->RecordCount(), 2);
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::CategoriasPedido(c).Query->RecordCount(), 2);
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::TabelasPreco(c).Query->RecordCount(), 2);
        EXPECT_EQ(campo(parte<TQuery>(c, "qryCliente"), "DESCRICAO_TIPO_CLIENTE")->AsString(), QStringLiteral("SUPERMERCADO"));
        parte<tavro::ui::TPageControl>(c, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(c, "tsDadosPessoais"));
        EXPECT_GT(foto(c, QStringLiteral("cliente_abas_dados_pessoais")), 8);
        parte<tavro::ui::TPageControl>(c, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(c, "TbSCredito"));
        EXPECT_GT(foto(c, QStringLiteral("cliente_abas_credito")), 8);
        parte<tavro::ui::TPageControl>(c, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(c, "TabInfoComerciais"));
        EXPECT_GT(foto(c, QStringLiteral("cliente_abas_informacoes_comerciais")), 8);
        parte<tavro::ui::TPageControl>(c, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(c, "TbsContabilidade"));
        EXPECT_GT(foto(c, QStringLiteral("cliente_abas_contabilidade")), 8);
        parte<tavro::ui::TPageControl>(c, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(c, "tsPreferencias"));
        EXPECT_GT(foto(c, QStringLiteral("cliente_abas_preferencias")), 8);
        // The inner pages are chosen by position: 5 is the order categories and 6 the price
        // tables. Moving a page on the screen would change what these two pictures show.
        parte<tavro::ui::TPageControl>(c, "PageControlPreferencias")->SetActivePageIndex(5);
        EXPECT_GT(foto(c, QStringLiteral("cliente_abas_categoria_pedido")), 8);
        parte<tavro::ui::TPageControl>(c, "PageControlPreferencias")->SetActivePageIndex(6);
        EXPECT_GT(foto(c, QStringLiteral("cliente_abas_tabela_preco")), 8);
        // The customer's row leaves edit before the dialogs are opened over their own lists.
        parte<TQuery>(c, "qryCliente")->Cancel();
        // The dialogs over the demo rows.
        parte<tavro::ui::TPageControl>(c, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(c, "TbSCredito"));
        dialogs.expectForm(QStringLiteral("Solicitação de Crédito"), [&](TForm& f) {
            EXPECT_GT(foto(f, QStringLiteral("cliente_abas_solicitacao_credito")), 8);
            // Each dialog's row is cancelled before the closing, so the pictures change no data
            // and no question about saving comes up.
            Acesso<TF_Entidade2_Cliente>::Limites(c).Query->Cancel();
            f.Close();
        });
        Acesso<TF_Entidade2_Cliente>::Limites(c).Modifica->click();
        ASSERT_TRUE(Acesso<TF_Entidade2_Cliente>::Documentos(c).Query->Locate(QStringLiteral("ID_CLIENTE_DOCUMENTO"), 62002));
        dialogs.expectForm(QStringLiteral("Cliente - Documento Crédito"), [&](TForm& f) {
            // Choosing a kind and running the exit fills in the description, so the picture shows
            // a completed row and not a blank one.
            campo(Acesso<TF_Entidade2_Cliente>::Documentos(c).Query, "ID_TIPO_CADASTRO_DOCUMENTO")->SetAsFloat(62003);
            dynamic_cast<TF_Entidade2_Cliente_Documento_Credito&>(f).DBEdit1Exit(nullptr);
            EXPECT_GT(foto(f, QStringLiteral("cliente_abas_documento_credito")), 8);
            Acesso<TF_Entidade2_Cliente>::Documentos(c).Query->Cancel();
            f.Close();
        });
        Acesso<TF_Entidade2_Cliente>::Documentos(c).Adiciona->click();
        dialogs.expectForm(QStringLiteral("Conta Categoria"), [&](TForm& f) {
            EXPECT_GT(foto(f, QStringLiteral("cliente_abas_conta_categoria")), 8);
            Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Query->Cancel();
            f.Close();
        });
        Acesso<TF_Entidade2_Cliente>::ContasCategoria(c).Modifica->click();
    }));
}

#include "cliente_abas_test.moc"
