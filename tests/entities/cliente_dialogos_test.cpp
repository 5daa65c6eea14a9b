// The customer screen's activity (CNAE), certificate (CND), contact and point-of-sale tabs and its
// preference switches, driven through the real screen opened from the role panel.

#include "fixture.h"

#include "entities/cliente/u_entidade2_cliente.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_detail_grid5.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/db/field.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTest>
#include <QToolButton>

using namespace tavro::entities;
using tavro::ui::Button;
using tavro::ui::TForm;
using enttest::EntidadesTest;

namespace {

// Fixture for the tests of the customer screen. A test seeds its rows with cliente() and plain
// SQL, commits them, then calls abreCliente(), which opens the screen through the role panel and
// runs the test's lambda on it. Checks inside the lambda see the live screen; checks after it see
// what is left once the role panel has finished.
class ClienteAbasTest : public EntidadesTest {
protected:
    void SetUp() override
    {
        EntidadesTest::SetUp();
        setupUsuario();
        // The factory is registered under the class name, so the click in abreCliente() gets a
        // real TF_Entidade2_Cliente instead of a stub.
        RegistraTela(QStringLiteral("TF_Entidade2_Cliente"),
                     [](QWidget* owner) -> TForm* { return TForm::Create<TF_Entidade2_Cliente>(owner); });
        // Situation 10 is the one cliente() writes into sequencial_situacao_cliente, so this row
        // has to exist before any customer is stored.
        exec(QStringLiteral("INSERT INTO tavro_fin.situacao_cliente VALUES (10, 1, 'NORMAL')"));
    }
    void TearDown() override
    {
        // The panel is null when a test never called abreCliente() or has already freed it itself,
        // as the point-of-sale loop does. Its query is closed before the form is freed, and both
        // happen before the base fixture tears down.
        if (detalhe) {
            detalhe->qryEntidade->Close();
            detalhe->Free();
        }
        EntidadesTest::TearDown();
    }
    // A stored customer (code = id) that saves without further input.
    void cliente(int id)
    {
        entidade(id, QStringLiteral("F"), QStringLiteral("52998224725"));
        papel(id, Papel::Cliente);
        // An UPDATE that matches no row changes nothing without an error, so this only works after
        // the two calls above have created the entity and its customer role.
        exec(QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cep_cobranca = '89010-025' "
                            "WHERE id_entidade = %1").arg(id));
    }
    // Opens the customer role of the entity as the role panel does; acao runs on the shown screen.
    bool abreCliente(int id, const std::function<void(TF_Entidade2_Cliente&)>& acao)
    {
        // The panel is built on the first call only and reused by later calls in the same test,
        // which then ignore their id. A test that walks through several customers must free the
        // panel and set detalhe back to null in between.
        if (!detalhe) {
            detalhe = TForm::Create<TF_Entidade2_Detalhe>(nullptr);
            F_Entidade2_Detalhe = detalhe;
            detalhe->PreparaDetalhe(id, false);
            detalhe->situacao = QStringLiteral("A");
            detalhe->show();
        }
        detalhe->rbTipos[int(Papel::Cliente)]->setChecked(true);
        // The answer is queued before the click below, because the screen opens during that click
        // and control comes back only after it closes. The handler holds its own copy of acao for
        // that later moment.
        dialogs.expectForm(QStringLiteral("Entidade Cliente"), [acao](TForm& f) {
            // The cast to a reference throws when another kind of form arrives, so acao cannot run
            // on the wrong screen.
            auto& c = dynamic_cast<TF_Entidade2_Cliente&>(f);
            acao(c);
            // An action that saved may already have closed the screen. Otherwise a pending edit is
            // cancelled before closing, so whatever the action did not save explicitly is dropped.
            // Case 401 of the point-of-sale table depends on this.
            if (c.isVisible()) {
                if (c.qryCliente->State() != dsBrowse)
                    c.qryCliente->Cancel();
                c.Close();
            }
        });
        return roda([&] { detalhe->bbEditTipoEntidadeClick(nullptr); });
    }
    static TField* campo(TF_Entidade2_Cliente& c, const char* nome) { return c.qryCliente->FieldByName(QString::fromLatin1(nome)); }
    template <class T = QWidget>
    static T* controle(TF_Entidade2_Cliente& c, const char* nome)
    {
        // The result is null when the named control is not of type T. Callers use it without a
        // check, so T must match the control's real class or one of its bases.
        return qobject_cast<T*>(c.Controle(QString::fromLatin1(nome)));
    }
    // Answers the next generation-5 lookup with the row whose first column is chave (cancel: empty).
    void escolhe(const QString& chave, const std::function<void(TF_PesquisaGlobal5&)>& antes = {})
    {
        // This only queues the answer, so it must be called before the click that opens the
        // lookup. Both arguments are captured by value because the handler runs after this
        // function has returned.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [chave, antes](TForm& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            if (antes)
                antes(p);
            // antes has already run at this point, so a cancelled lookup can still be inspected or
            // disturbed first.
            if (chave.isEmpty()) {
                p.B_Cancela->click();
                return;
            }
            bool achou = false;
            // The loop header has no step of its own: Next() runs only when the row does not
            // match. The cursor therefore stays on the matching row, and that is the row B_OK
            // takes.
            for (p.Query->First(); !p.Query->Eof() && !achou; )
                if (p.Query->Fields(0)->AsString() == chave)
                    achou = true;
                else
                    p.Query->Next();
            // A missing key is recorded as a failure but does not stop the handler, so the lookup
            // is still closed by the click below and the test can go on.
            EXPECT_TRUE(achou) << chave.toStdString();
            p.B_OK->click();
        });
    }

    // Null until abreCliente() creates the panel. Whoever frees it earlier must reset it to null,
    // or TearDown() would free it a second time.
    TF_Entidade2_Detalhe* detalhe = nullptr;
};

// ---------------------------------------------------------------- activities (CNAE)

TEST_F(ClienteAbasTest, ActivitiesDecideTheFinalConsumerFlagAndCommitAtOnce)
{
    cliente(300);
    // Only activity 1 is marked as resale. Activities 2 and 3 are the others, and 3 is kept aside
    // for the case in which the code disappears from the registry.
    exec(QStringLiteral("INSERT INTO tavro_ven.cnae (id_cnae, codigo_cnae, descricao, revenda) VALUES "
                        "(1, '4711-3/02', 'COMERCIO VAREJISTA DE MERCADORIAS', 1), (2, '5611-2/01', 'RESTAURANTES', 0), "
                        "(3, '1011-2/01', 'FRIGORIFICO', 0)"));
    // With this switch on, changing the activity list recalculates consumidor_final. The next test
    // leaves it unset and expects the flag to stay as it was.
    config(QStringLiteral("atualiza_consumidor_final"), 1);
    database->Commit();
    ASSERT_TRUE(abreCliente(300, [&](TF_Entidade2_Cliente& c) {
        EXPECT_EQ(c.TabSheet6->Caption(), QStringLiteral("CNAE"));
        // An unsaved edit of the customer is saved before the list changes, not lost by the reload.
        campo(c, "CONTATO")->SetAsString(QStringLiteral("MARIA"));
        // The first activity is linked here, before the table of steps starts, while the CONTATO
        // edit is still unsaved.
        escolhe(QStringLiteral("4711-3/02"));
        c.B_AddCNAE->click();
        EXPECT_EQ(campo(c, "CONTATO")->AsString(), QStringLiteral("MARIA"));
        EXPECT_EQ(c.qryCliente->State(), dsEdit) << "reloaded in edit";
        EXPECT_EQ(committed(QStringLiteral("SELECT contato FROM tavro_fin.cliente WHERE codigo_cliente = 300")).toString(),
                  QStringLiteral("MARIA")) << "the block's commit took the pending save along";
        // cnae is null for the "checked" step, which neither adds nor deletes and only verifies
        // the state it finds.
        struct Passo { const char* acao; const char* cnae; int consumidor; };
        // The truth table: no activity 0, a resale activity 0, only other activities 1.
        const Passo passos[] = {{"checked", nullptr, 0}, {"add", "5611-2/01", 0}, {"del", "4711-3/02", 1}, {"del", "5611-2/01", 0}};
        // Traced through: 4711-3/02 (resale) is already linked, so the flag is 0. Adding 5611-2/01
        // leaves a resale activity in the list, still 0. Deleting 4711-3/02 leaves only the
        // restaurant, so 1. Deleting that one empties the list, so 0 again. Each step builds on
        // the one before, so their order matters.
        for (const Passo& p : passos) {
            SCOPED_TRACE(std::string(p.acao) + " " + (p.cnae ? p.cnae : ""));
            if (QString::fromLatin1(p.acao) == QLatin1String("add")) {
                // The one already linked is not offered.
                escolhe(QString::fromLatin1(p.cnae), [](TF_PesquisaGlobal5& pesquisa) {
                    EXPECT_FALSE(pesquisa.Query->Locate(QStringLiteral("Código"), QStringLiteral("4711-3/02")));
                });
                c.B_AddCNAE->click();
            } else if (QString::fromLatin1(p.acao) == QLatin1String("del")) {
                // The delete button acts on the current row, so the cursor is first placed on the
                // activity to remove.
                ASSERT_TRUE(c.Q_CNAECliente->Locate(QStringLiteral("CODIGO_CNAE"), QString::fromLatin1(p.cnae)));
                dialogs.expect(QStringLiteral("Deseja excluir o registro?"), Button::Yes);
                c.B_ExcluiCNAE->click();
            }
            // The flag is compared in the committed data as well as on the screen, without saving
            // the customer in between: each change of the list has to be final by itself.
            EXPECT_EQ(committed(QStringLiteral("SELECT consumidor_final FROM tavro_fin.cliente WHERE codigo_cliente = 300")).toInt(),
                      p.consumidor);
            EXPECT_EQ(campo(c, "CONSUMIDOR_FINAL")->AsInteger(), p.consumidor) << "the screen shows the stored flag";
        }
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.cnae_cliente WHERE codigo_cliente = 300")).toInt(), 0);
        // Declining the question deletes nothing; an empty list asks and does nothing.
        dialogs.expect(QStringLiteral("Deseja excluir o registro?"), Button::Yes);
        // The last step of the table emptied the list, so there is no current row here, and a Yes
        // has nothing to act on.
        c.B_ExcluiCNAE->click();
        // A code the registry lost meanwhile.
        escolhe(QStringLiteral("1011-2/01"), [this](TF_PesquisaGlobal5&) { execOutside(QStringLiteral("DELETE FROM tavro_ven.cnae WHERE id_cnae = 3")); });
        // The registry row is deleted while the lookup is open, so the lookup can still offer and
        // return the code. Only the screen's own search for it afterwards finds nothing, which
        // leads to this message and an unchanged list.
        dialogs.expect(QStringLiteral("Código CNAE não encontrado! Por favor, verifique."), Button::OK);
        c.B_AddCNAE->click();
        EXPECT_TRUE(c.Q_CNAECliente->IsEmpty());
        // A cancelled search adds nothing.
        escolhe(QString());
        c.B_AddCNAE->click();
        EXPECT_TRUE(c.Q_CNAECliente->IsEmpty());
    }));
}

TEST_F(ClienteAbasTest, WithoutTheSwitchTheFlagStaysButTheRowIsReloaded)
{
    cliente(301);
    // The flag starts at 1 on purpose. The activity added below is a resale one and would turn it
    // to 0 if the switch were on, so a remaining 1 shows that no recalculation took place.
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET consumidor_final = 1 WHERE codigo_cliente = 301"));
    exec(QStringLiteral("INSERT INTO tavro_ven.cnae (id_cnae, codigo_cnae, descricao, revenda) VALUES (1, '4711-3/02', 'VAREJO', 1)"));
    database->Commit();
    ASSERT_TRUE(abreCliente(301, [&](TF_Entidade2_Cliente& c) {
        // The limit is changed behind the open screen, which loaded the row earlier. The value 777
        // can therefore only appear if adding the activity reads the customer again.
        execOutside(QStringLiteral("UPDATE tavro_fin.cliente SET limite_credito = 777 WHERE codigo_cliente = 301"));
        escolhe(QStringLiteral("4711-3/02"));
        c.B_AddCNAE->click();
        EXPECT_EQ(campo(c, "CONSUMIDOR_FINAL")->AsInteger(), 1);
        EXPECT_EQ(campo(c, "LIMITE_CREDITO")->AsInteger(), 777) << "the stored row, read again";
        ASSERT_EQ(c.Q_CNAECliente->RecordCount(), 1);
        EXPECT_EQ(c.CXG_CNAE->CellText(0, 2).isEmpty(), true) << "the resale column is a check box";
        EXPECT_EQ(c.CXG_CNAE->Columns(2)->Kind, tavro::ui::TColumnKind::ckCheckBox);
    }));
}

// ---------------------------------------------------------------- certificates (CND)

TEST_F(ClienteAbasTest, CertificatesThroughTheDialogNewestFirstWithTheirChecks)
{
    cliente(310);
    exec(QStringLiteral("INSERT INTO tavro_fin.cliente_cnd VALUES (1, 310, 'A-1', 'P-1', TIMESTAMP '2024-01-10'), "
                        "(2, 310, 'A-2', 'P-2', TIMESTAMP '2025-06-30')"));
    database->Commit();
    // After setval to 20 the next value of the sequence is 21, which is the key expected for the
    // new certificate and is clear of the seeded rows 1 and 2.
    exec(QStringLiteral("SELECT setval('tavro_fin.sq_cliente_cnd', 20)"));
    ASSERT_TRUE(abreCliente(310, [&](TF_Entidade2_Cliente& c) {
        // The customer itself is taken out of edit, so the steps below involve pending changes of
        // the certificates only.
        c.qryCliente->Cancel();
        ASSERT_EQ(c.qryCND->RecordCount(), 2);
        EXPECT_EQ(c.qryCND->FieldByName(QStringLiteral("NUMERO"))->AsString(), QStringLiteral("A-2")) << "latest expiry first";
        ASSERT_TRUE(c.F_CND);
        dialogs.expectForm(QStringLiteral("Certidão de Negatividade de Débitos"), [&](TForm& f) {
            EXPECT_EQ(&f, c.F_CND.data()) << "the instance made with the screen";
            auto& d = dynamic_cast<TF_DetailGrid5&>(f);
            EXPECT_EQ(c.qryCND->FieldByName(QStringLiteral("ID_CLIENTE_CND"))->AsInteger(), 21);
            // A new certificate is proposed with an expiry 30 days after the server's date, at
            // midnight. The server's date is used for the comparison because the clock of the test
            // machine may differ.
            EXPECT_EQ(c.qryCND->FieldByName(QStringLiteral("DATA_VALIDADE"))->AsDateTime(),
                      QDateTime(GetDataServidor().date().addDays(30), QTime(0, 0)));
            // The checks in their order, each on its field.
            struct Caso { const char* campo; QVariant valor; const char* mensagem; };
            // The cases build on each other, as values entered earlier stay in the row. A number
            // made of blanks counts as missing; with N-3 in place the protocol is asked for; with
            // PR-3 as well only the expiry is left. A null mensagem stands for the expiry message.
            const Caso casos[] = {
                {"NUMERO", QStringLiteral("  "), "ATENÇÃO! É necessário informar o Número da CND, por favor verifique."},
                {"NUMERO", QStringLiteral("N-3"), "ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique."},
                {"PROTOCOLO", QStringLiteral("PR-3"), nullptr},
            };
            // The proposed expiry has to be removed first, or the third case would pass all checks
            // and save the certificate.
            c.qryCND->FieldByName(QStringLiteral("DATA_VALIDADE"))->Clear();
            for (const Caso& k : casos) {
                c.qryCND->FieldByName(QString::fromLatin1(k.campo))->SetValue(k.valor);
                dialogs.expect(QString::fromUtf8(k.mensagem ? k.mensagem
                                                            : "ATENÇÃO! É necessário informar a Data de Validade, por favor verifique."),
                               Button::OK);
                d.B_Grava->click();
                // A refused save must leave the dialog open with its values, since the next case
                // continues in the same row.
                EXPECT_TRUE(f.isVisible());
            }
            // The expiry was the last missing value, so this save goes through and closes the
            // dialog.
            c.qryCND->FieldByName(QStringLiteral("DATA_VALIDADE"))->SetAsDateTime(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
            d.B_Grava->click();
        });
        c.btnIncluirCND->click();
        EXPECT_EQ(value(QStringLiteral("SELECT numero || '/' || protocolo FROM tavro_fin.cliente_cnd WHERE id_cliente_cnd = 21")).toString(),
                  QStringLiteral("N-3/PR-3"));
        // A row another workstation changed meanwhile: the change matches no row and fails.
        ASSERT_TRUE(c.qryCND->Locate(QStringLiteral("ID_CLIENTE_CND"), 1));
        // The screen still holds protocol P-1 from its load. Once the stored row says MUDOU, an
        // update that looks for the old values finds no row.
        execOutside(QStringLiteral("UPDATE tavro_fin.cliente_cnd SET protocolo = 'MUDOU' WHERE id_cliente_cnd = 1"));
        dialogs.expectForm(QStringLiteral("Certidão de Negatividade de Débitos"), [&](TForm& f) {
            c.qryCND->FieldByName(QStringLiteral("NUMERO"))->SetAsString(QStringLiteral("A-1-NOVO"));
            dialogs.expect(QStringLiteral("Update failed"), Button::OK);
            dynamic_cast<TF_DetailGrid5&>(f).B_Grava->click();
            // The failed save leaves the edit pending, so closing the dialog asks about it.
            // Answering No drops A-1-NOVO, and the other workstation's values remain, as checked
            // below.
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), Button::No);
            f.Close();
        });
        c.btnAlterarCND->click();
        EXPECT_EQ(committed(QStringLiteral("SELECT numero || '/' || protocolo FROM tavro_fin.cliente_cnd WHERE id_cliente_cnd = 1")).toString(),
                  QStringLiteral("A-1/MUDOU"));
        // Deleted with the dialog's question.
        c.qryCND->Close();
        // The list is read again so that the deletion starts from the stored rows rather than from
        // those loaded before the failed change.
        c.qryCND->Open();
        ASSERT_TRUE(c.qryCND->Locate(QStringLiteral("ID_CLIENTE_CND"), 2));
        dialogs.expect(QStringLiteral("Deseja"), Button::Yes);
        c.btnExcluiCND->click();
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_cnd WHERE id_cliente_cnd = 2")).toInt(), 0);
    }));
}

TEST_F(ClienteAbasTest, AnEmptyCertificateListOpensNothingOnDoubleClick)
{
    cliente(311);
    database->Commit();
    ASSERT_TRUE(abreCliente(311, [&](TF_Entidade2_Cliente& c) {
        c.qryCliente->Cancel();
        // The double click goes to the viewport because that is the widget that receives the mouse
        // events of a Qt scroll area.
        QTest::mouseDClick(c.grdCND->viewport(), Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0);
        // No dialog is expected for these clicks either: without a current certificate, change and
        // delete must both return without asking or opening anything.
        c.btnAlterarCND->click();
        c.btnExcluiCND->click();
        EXPECT_EQ(c.grdCND->Columns(2)->Title, QStringLiteral("Validade"));
        EXPECT_EQ(c.btnIncluirCND->toolTip(), QStringLiteral("Inclui CND"));
    }));
}

// ---------------------------------------------------------------- contacts

TEST_F(ClienteAbasTest, ContactsAreWrittenOnEveryPostAndIncompleteOnesStay)
{
    cliente(320);
    database->Commit();
    // The next value after 70 is 71, the key expected below for the first new contact. The key is
    // already assigned when the row is inserted, not when it is posted.
    exec(QStringLiteral("SELECT setval('tavro_fin.sq_cliente_contato', 70)"));
    // This counts with value() rather than committed(), because contacts are written at once but
    // committed only when the role panel finishes. The check after abreCliente() covers the
    // commit.
    auto contatos = [this] { return value(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_contato WHERE codigo_cliente = 320")).toInt(); };
    ASSERT_TRUE(abreCliente(320, [&](TF_Entidade2_Cliente& c) {
        campo(c, "CONTATO")->SetAsString(QStringLiteral("SALVO ANTES"));
        // Adding a contact first saves the customer's pending edit, so the new CONTATO is already
        // in the table when the contact row is opened.
        c.SpeedButton27->click();
        EXPECT_EQ(value(QStringLiteral("SELECT contato FROM tavro_fin.cliente WHERE codigo_cliente = 320")).toString(),
                  QStringLiteral("SALVO ANTES"));
        auto* q = c.qryContatoCliente;
        ASSERT_EQ(q->State(), dsInsert);
        EXPECT_EQ(q->FieldByName(QStringLiteral("ID_CLIENTE_CONTATO"))->AsInteger(), 71);
        // A blank row pressed down stores nothing and stays.
        QTest::keyClick(c.DBGrid16, Qt::Key_Down);
        EXPECT_EQ(q->State(), dsInsert);
        EXPECT_EQ(contatos(), 0);
        // Each of the three required fields missing: refused silently.
        struct Caso { const char* faltando; };
        // Every pass fills all three fields again and then clears one, so exactly one is missing
        // whatever the previous pass left. Key_Up leaves the row just as Key_Down does and must be
        // refused in the same way.
        for (const Caso& k : {Caso{"NOME"}, Caso{"DATA_ANIVERSARIO"}, Caso{"TELEFONE"}}) {
            SCOPED_TRACE(k.faltando);
            q->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("JOSE"));
            q->FieldByName(QStringLiteral("DATA_ANIVERSARIO"))->SetAsDateTime(QDateTime(QDate(1980, 5, 4), QTime(0, 0)));
            q->FieldByName(QStringLiteral("TELEFONE"))->SetAsString(QStringLiteral("47 3333-0000"));
            q->FieldByName(QString::fromLatin1(k.faltando))->Clear();
            QTest::keyClick(c.DBGrid16, Qt::Key_Up);
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(contatos(), 0);
        }
        // The last pass cleared only TELEFONE, so filling it completes the row and the next key
        // press can post it.
        q->FieldByName(QStringLiteral("TELEFONE"))->SetAsString(QStringLiteral("47 3333-0000"));
        QTest::keyClick(c.DBGrid16, Qt::Key_Down);
        EXPECT_EQ(q->State(), dsBrowse);
        EXPECT_EQ(contatos(), 1);
        // A post by other means is written as well.
        c.SpeedButton27->click();
        q->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("ANA"));
        q->FieldByName(QStringLiteral("DATA_ANIVERSARIO"))->SetAsDateTime(QDateTime(QDate(1990, 1, 2), QTime(0, 0)));
        q->FieldByName(QStringLiteral("TELEFONE"))->SetAsString(QStringLiteral("47 9999-0000"));
        // Here the post comes straight from the query, without the grid's keys, and must reach the
        // table too.
        q->Post();
        EXPECT_EQ(contatos(), 2);
        // Modify edits the current row; a blank new row is not added twice.
        c.SpeedButton28->click();
        EXPECT_EQ(q->State(), dsEdit);
        q->FieldByName(QStringLiteral("E_MAIL"))->SetAsString(QStringLiteral("ana@example.com"));
        QTest::keyClick(c.DBGrid16, Qt::Key_Up);
        EXPECT_EQ(value(QStringLiteral("SELECT e_mail FROM tavro_fin.cliente_contato WHERE nome = 'ANA'")).toString(),
                  QStringLiteral("ana@example.com"));
        c.SpeedButton27->click();
        // The count already includes the blank row of the first click. A second click must stay on
        // that row instead of adding another, and Cancel() then removes it so that the deletion
        // below starts from stored contacts only.
        const int linhas = q->RecordCount();
        c.SpeedButton27->click();
        EXPECT_EQ(q->RecordCount(), linhas);
        q->Cancel();
        // Deleting asks and is written at once.
        ASSERT_TRUE(q->Locate(QStringLiteral("NOME"), QStringLiteral("JOSE")));
        // No comes first and must keep both contacts; the Yes that follows then removes JOSE, so
        // ANA is the only one left for the final check.
        dialogs.expect(QStringLiteral("Deseja excluir o registro ?"), Button::No);
        c.SpeedButton29->click();
        EXPECT_EQ(contatos(), 2);
        dialogs.expect(QStringLiteral("Deseja excluir o registro ?"), Button::Yes);
        c.SpeedButton29->click();
        EXPECT_EQ(contatos(), 1);
    }));
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_contato WHERE codigo_cliente = 320")).toInt(), 1)
        << "committed by the role panel";
}

// ---------------------------------------------------------------- point of sale

class ClientePdvTest : public ClienteAbasTest {
protected:
    // The customer exported (or not) with deliveries: 'I' integrated, 'P' pending, 'C' integrated
    // but cancelled.
    void exportado(int id, int exportar, const QString& entregas)
    {
        cliente(id);
        // A test may store several customers one after the other, so the company row may already
        // be there. The test that expects a hidden tab never calls this helper.
        exec(QStringLiteral("INSERT INTO tavro_pdv.parametro_empresa (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING"));
        exec(QStringLiteral("UPDATE tavro_fin.cliente SET exportar_modulo_pdv = %1, desconto_venda_ecf = 5 WHERE id_entidade = %2")
                 .arg(exportar).arg(id));
        // The customer's id serves as the key of the export row and, as text, as its last value:
        // 400 gives (400, 1, '400'). arg() replaces every %1 in one go.
        exec(QStringLiteral("INSERT INTO tavro_pdv.tabela_exportar VALUES (%1, 1, '%1')").arg(id));
        // Delivery keys are the id times ten plus a counter: customer 400 gets 4001 and 4002,
        // customer 401 starts at 4011. They stay distinct for up to nine deliveries per customer.
        // A 'C' is stored as 'I' with a cancellation date and the user OUTRO, which sets it apart
        // from cancellations made by the screen.
        int n = 0;
        for (QChar e : entregas)
            exec(QStringLiteral("INSERT INTO tavro_pdv.tabela_exportar_ponto_venda VALUES (%1, %2, '%3', %4, %5)")
                     .arg(id * 10 + ++n)
                     .arg(id)
                     .arg(e == QLatin1Char('C') ? QChar('I') : e)
                     .arg(e == QLatin1Char('C') ? QStringLiteral("TIMESTAMP '2024-01-01'") : QStringLiteral("NULL"))
                     .arg(e == QLatin1Char('C') ? QStringLiteral("'OUTRO'") : QStringLiteral("NULL")));
        database->Commit();
    }
    int abertas(int id)
    {
        // Only committed rows without a cancellation date count, so the result is meaningful once
        // the role panel has committed.
        return committed(QStringLiteral("SELECT count(*) FROM tavro_pdv.tabela_exportar_ponto_venda WHERE id_tabela_exportar = %1 "
                                        "AND data_cancelamento IS NULL").arg(id)).toInt();
    }
};

TEST_F(ClientePdvTest, TheSwitchOffCancelsDeliveriesOnlyWhenSavedAndNeverOnceIntegrated)
{
    // One customer per case, with its own id, so rows of earlier cases cannot influence later
    // ones.
    struct Caso {
        int id;
        int exportar;
        const char* entregas;
        bool grava;
        bool aviso;     // the switch refuses the change
        int desconto;   // the discount after the click
        int abertas;    // open deliveries after the role panel's commit
    };
    // In 402 one integrated delivery is enough to refuse the change, so both rows stay open. In
    // 403 the integrated one was already cancelled, so the switch may go off and the pending one
    // is cancelled too, leaving none open.
    const Caso casos[] = {
        {400, 1, "PP", true, false, 0, 0},   // not integrated, saved: both cancelled
        {401, 1, "PP", false, false, 0, 2},  // not integrated, left unsaved: nothing cancelled
        {402, 1, "IP", true, true, 5, 2},    // integrated: refused, stays on
        {403, 1, "CP", true, false, 0, 0},   // a cancelled integration does not count
        {404, 0, "P", true, false, 0, 1},    // switched on: the discount unlocks (zeroed while it was off), no row touched
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.id);
        exportado(k.id, k.exportar, QString::fromLatin1(k.entregas));
        ASSERT_TRUE(abreCliente(k.id, [&](TF_Entidade2_Cliente& c) {
            EXPECT_TRUE(c.tabECF->TabVisible());
            auto* caixa = controle<tavro::ui::TDBCheckBox>(c, "cbExportarParaModuloPDV");
            auto* desconto = controle<tavro::ui::TDBEdit>(c, "edtDescontoVendaECF");
            EXPECT_EQ(caixa->text(), QStringLiteral("Exportar para Módulo PDV"));
            EXPECT_EQ(desconto->ReadOnly(), k.exportar != 1);
            if (k.aviso)
                dialogs.expect(QStringLiteral("Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!"), Button::OK);
            caixa->click();
            // A refused click leaves the box ticked. Otherwise it flips: 400 starts at 1 and ends
            // unticked, 404 starts at 0 and ends ticked.
            EXPECT_EQ(caixa->isChecked(), k.aviso ? true : k.exportar == 0);
            EXPECT_EQ(campo(c, "DESCONTO_VENDA_ECF")->AsInteger(), k.desconto);
            EXPECT_EQ(desconto->ReadOnly(), !caixa->isChecked());
            // Cancellations by OUTRO come from the seeding of case 403 and are left out, so any
            // row counted here would have been cancelled by the click itself.
            EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_pdv.tabela_exportar_ponto_venda WHERE id_tabela_exportar = %1 "
                                           "AND data_cancelamento IS NOT NULL AND usuario_cancelamento <> 'OUTRO'").arg(k.id)).toInt(),
                      0) << "nothing cancelled by the click";
            // Without this save, abreCliente() cancels the edit on closing, and case 401 must then
            // still have both deliveries open.
            if (k.grava) {
                roda([&] { c.B_GravaClick(nullptr); });
                EXPECT_EQ(c.ModalResult(), tavro::ui::mrOk);
            }
        }));
        EXPECT_EQ(abertas(k.id), k.abertas);
        if (k.id == 400) {
            // DISTINCT gives a single value only if both deliveries carry the same user, which has
            // to be the database session's user in upper case.
            EXPECT_EQ(committed(QStringLiteral("SELECT DISTINCT usuario_cancelamento FROM tavro_pdv.tabela_exportar_ponto_venda "
                                               "WHERE id_tabela_exportar = 400")).toString(),
                      value(QStringLiteral("SELECT upper(session_user)")).toString());
            // The cancellation time is compared with the server's clock and may be up to five
            // seconds off, to allow for the time the test takes.
            EXPECT_LE(qAbs(committed(QStringLiteral("SELECT max(data_cancelamento) FROM tavro_pdv.tabela_exportar_ponto_venda "
                                                    "WHERE id_tabela_exportar = 400")).toDateTime().secsTo(GetDataServidor())), 5);
        }
        // abreCliente() would otherwise reuse this panel, which is prepared for the current id,
        // for the next customer. The null also keeps TearDown() from freeing it again.
        detalhe->qryEntidade->Close();
        detalhe->Free();
        detalhe = nullptr;
    }
}

TEST_F(ClientePdvTest, ASaveRefusesTheSwitchOffWhenTheCustomerWasIntegratedMeanwhile)
{
    exportado(410, 1, "P");
    ASSERT_TRUE(abreCliente(410, [&](TF_Entidade2_Cliente& c) {
        controle<QCheckBox>(c, "cbExportarParaModuloPDV")->click();
        // The delivery was still pending at the click, so the switch went off without a message.
        // It becomes integrated only now, which means the save has to check again rather than rely
        // on the click.
        execOutside(QStringLiteral("UPDATE tavro_pdv.tabela_exportar_ponto_venda SET situacao_integracao = 'I' WHERE id_tabela_exportar = 410"));
        dialogs.expect(QStringLiteral("Este cliente já foi integrado no módulo PDV"), Button::OK);
        EXPECT_FALSE(roda([&] { c.B_GravaClick(nullptr); }));
        EXPECT_NE(c.ModalResult(), tavro::ui::mrOk);
        // The refused save leaves the customer in edit. abreCliente() then cancels that edit, so
        // the stored switch is still 1 and the delivery still open afterwards.
        EXPECT_EQ(c.qryCliente->State(), dsEdit);
    }));
    EXPECT_EQ(abertas(410), 1);
    EXPECT_EQ(committed(QStringLiteral("SELECT exportar_modulo_pdv FROM tavro_fin.cliente WHERE id_entidade = 410")).toInt(), 1);
}

TEST_F(ClientePdvTest, WithoutTheModuleTheTabIsHidden)
{
    // The customer is stored without exportado(), so there is no company row in
    // tavro_pdv.parametro_empresa and no export row.
    cliente(420);
    database->Commit();
    ASSERT_TRUE(abreCliente(420, [&](TF_Entidade2_Cliente& c) { EXPECT_FALSE(c.tabECF->TabVisible()); }));
}

// ---------------------------------------------------------------- preference switches

TEST_F(ClienteAbasTest, TheSwitchesEnableAndResetTheirFields)
{
    cliente(330);
    // All the switches start ticked with their dependent fields filled, so the first click on each
    // one unticks it and shows what happens to those fields.
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET utiliza_dias_fixos_vencimento = 1, tipo_dias_permitidos = 'M', "
                        "dias_vencimento_permitidos = '5,20', calcula_icmsst_antecipado = 1, motivo_icmsst_antecipado = 1, "
                        "enviar_arquivo_expedicao_email = 1, id_layout_arquivo_exp_rec = 7, beneficio_pis_cofins = 1, "
                        "aliquota_pis = 1.65, aliquota_cofins = 7.6 WHERE codigo_cliente = 330"));
    database->Commit();
    ASSERT_TRUE(abreCliente(330, [&](TF_Entidade2_Cliente& c) {
        auto* grupo = controle<QGroupBox>(c, "grbDiasFixos");
        auto* diasMes = controle(c, "edtDiasPermitidos");
        auto* semana = controle<tavro::ui::TDBCheckGroup>(c, "rdgDiasSemana");
        // Fixed due days.
        EXPECT_TRUE(grupo->isEnabled());
        EXPECT_TRUE(diasMes->isEnabled());
        EXPECT_FALSE(semana->isEnabled());
        controle<tavro::ui::TDBRadioGroup>(c, "rdgTipoMes")->SetItemIndex(1);
        c.rdgTipoMesClick(nullptr);
        EXPECT_FALSE(diasMes->isEnabled());
        EXPECT_TRUE(semana->isEnabled());
        // The stored keys are the box positions plus one: boxes 1 and 5 give "2,6".
        semana->Box(1)->click();
        semana->Box(5)->click();
        EXPECT_EQ(campo(c, "DIAS_SEMANA_PERMITIDOS")->AsString(), QStringLiteral("2,6"));
        controle<QCheckBox>(c, "chkDiasFixos")->click();
        EXPECT_FALSE(grupo->isEnabled());
        EXPECT_EQ(campo(c, "DIAS_VENCIMENTO_PERMITIDOS")->AsString(), QStringLiteral("5,20")) << "kept while unchecked";
        // The days-of-month edit takes digits, the comma, Backspace and Enter only.
        struct Tecla { QChar tecla; bool aceita; };
        for (const Tecla& t : {Tecla{QLatin1Char('7'), true}, Tecla{QLatin1Char(','), true}, Tecla{QChar(8), true},
                               Tecla{QChar(13), true}, Tecla{QLatin1Char('a'), false}, Tecla{QLatin1Char('.'), false},
                               Tecla{QLatin1Char(' '), false}}) {
            // The handler takes the character by reference and rejects it by setting it to null,
            // so a copy is passed and the original stays available for the message.
            QChar k = t.tecla;
            c.edtDiasPermitidosKeyPress(nullptr, k);
            EXPECT_EQ(!k.isNull(), t.aceita) << int(t.tecla.unicode());
        }
        // ICMS-ST anticipation: unticked, the reason becomes "Possui Liminar" and is locked.
        c.PageControl1->SetActivePage(c.tsPreferencias);
        EXPECT_TRUE(controle(c, "RdG_MotivoAntecipacaoICMSST")->isEnabled());
        controle<QCheckBox>(c, "DBCkB_Calcula_Icmsst_Antecipado")->click();
        EXPECT_FALSE(controle(c, "RdG_MotivoAntecipacaoICMSST")->isEnabled());
        EXPECT_EQ(campo(c, "MOTIVO_ICMSST_ANTECIPADO")->AsInteger(), 0);
        // Expedition file by e-mail: unticked greys the layout and its button, the code stays.
        controle<QCheckBox>(c, "DBCHK_enviaemail")->click();
        EXPECT_FALSE(controle(c, "DBEdit_LayoutExpedicao")->isEnabled());
        EXPECT_FALSE(c.findChild<QToolButton*>(QStringLiteral("btn_LayoutExpedicao"))->isEnabled());
        EXPECT_EQ(campo(c, "ID_LAYOUT_ARQUIVO_EXP_REC")->AsInteger(), 7);
        controle<QCheckBox>(c, "DBCHK_enviaemail")->click();
        EXPECT_TRUE(c.findChild<QToolButton*>(QStringLiteral("btn_LayoutExpedicao"))->isEnabled());
        // PIS/COFINS: acts on the Suframa tab only.
        controle<QCheckBox>(c, "DBCheckBox7")->click();
        EXPECT_DOUBLE_EQ(campo(c, "ALIQUOTA_PIS")->AsFloat(), 1.65) << "not on the Suframa tab";
        controle<QCheckBox>(c, "DBCheckBox7")->click();
        c.PageControl1->SetActivePage(c.tabSuframa);
        controle<QCheckBox>(c, "DBCheckBox7")->click();
        EXPECT_TRUE(campo(c, "ALIQUOTA_PIS")->IsNull());
        EXPECT_TRUE(campo(c, "ALIQUOTA_COFINS")->IsNull());
        EXPECT_FALSE(controle(c, "DBNumEdit1")->isEnabled());
        // Ticking this box unlocks both rate fields but does not bring back the cleared values.
        controle<QCheckBox>(c, "DBCheckBox8")->click();
        EXPECT_TRUE(controle(c, "DBNumEdit1")->isEnabled());
        EXPECT_TRUE(controle(c, "DBNumEdit2")->isEnabled());
        EXPECT_TRUE(campo(c, "ALIQUOTA_COFINS")->IsNull());
    }));
}

TEST_F(ClienteAbasTest, TheWeekdayListKeys)
{
    // The group is used on its own, without a screen or a query, to check the conversion between
    // ticked boxes and the stored key list.
    tavro::ui::TDBCheckGroup grupo;
    grupo.SetItems({"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"});
    struct Caso { QList<bool> marcados; const char* chaves; };
    const Caso casos[] = {
        {{false, false, false, false, false, false, false}, ""},
        {{true, false, false, false, false, false, false}, "1"},
        {{false, true, false, true, false, true, false}, "2,4,6"},
        {{true, true, true, true, true, true, true}, "1,2,3,4,5,6,7"},
    };
    // Each case is checked in both directions, so a stored list turns back into the same boxes.
    // Seg, Qua and Sex, for example, are positions 1, 3 and 5 and become "2,4,6"; no tick at all
    // gives an empty text.
    for (const Caso& k : casos) {
        EXPECT_EQ(grupo.KeysOf(k.marcados), QString::fromLatin1(k.chaves));
        EXPECT_EQ(grupo.StatesOf(QString::fromLatin1(k.chaves)), k.marcados);
    }
    // Reading is more tolerant than writing: blanks around a key and the order of the keys do not
    // matter, and an entry that is not a key, such as x, is skipped. Only the first and the
    // seventh box end up ticked.
    EXPECT_EQ(grupo.StatesOf(QStringLiteral(" 7, 1 ,x")), (QList<bool>{true, false, false, false, false, false, true}));
}

}  // namespace
