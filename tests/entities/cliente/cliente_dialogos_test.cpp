// The customer screen's activity (CNAE), certificate (CND), contact and point-of-sale tabs and its
// preference switches, driven through the real screen opened from the role panel.

#include "cliente_acesso.h"
#include "../campos_vazios.h"
#include "../fixture.h"
#include "support/galeria.h"

#include "entities/cliente/u_entidade2_cliente.h"
#include "entities/cliente/dialogos/u_simulador_credito.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_detail_grid5.h"
#include "framework/detail_grid_base.h"
#include "framework/c_pesquisa_global.h"
#include "framework/db_grid.h"
#include "entities/cliente/dialogos/u_entidade2_cliente_proprietario.h"
#include "entities/cliente/dialogos/u_entidade2_cliente_anexo.h"
#include "entities/anexo.h"
#include "platform/core/settings.h"
#include "platform/db/updatesql.h"
#include "entities/kit/escrita_lista.h"
#include "framework/c_pesquisa_global5.h"
#include "framework/c_pesquisa_global2.h"
#include "platform/db/field.h"
#include "platform/db/suite_installer.h"
#include "services/other/ws_cep.h"
#include "support/resposta_cep.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QDateEdit>
#include <QLabel>
#include <QGroupBox>
#include <QRadioButton>
#include <QHeaderView>
#include <QTest>
#include <QToolButton>

using namespace tavro::entities;
using enttest::EntidadesTest;
using tavro::test::captionsTouchingTheirFields;
using tavro::test::colours;
using tavro::test::shoot;
using tavro::ui::Button;
using tavro::ui::TForm;
using tavro::ui::TTabSheet;

namespace {

// Fixture for tests that open the customer screen the way a clerk does, through the role panel of
// the entity's detail screen. A test stores its rows, commits, and calls abreCliente with the
// checks to run while the screen is up. The detail screen in detalhe is shared by the openings of
// one test and released in TearDown.
class ClienteAbasTest : public EntidadesTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the statements below need the session it prepares.
        EntidadesTest::SetUp();
        setupUsuario();
        // Ties the class name to a creator. The tests here don't construct the customer screen
        // themselves: they press the role panel's button and wait for the form to appear, so the
        // name must be registered before that.
        RegistraTela(QStringLiteral("TF_Entidade2_Cliente"),
                     [](QWidget* owner) -> TForm* { return TForm::Create<TF_Entidade2_Cliente>(owner); });
        // Situation 10 is the one cliente() gives its customers, so both numbers have to change
        // together. The row isn't committed here; the tests commit it along with their own rows
        // before opening the screen.
        exec(QStringLiteral("INSERT INTO tavro_fin.situacao_cliente VALUES (10, 1, 'NORMAL')"));
    }
    void TearDown() override
    {
        // detalhe is null in a test that never opened the role panel, or that released the screen
        // itself and cleared the pointer. The query is closed before its screen is freed, and both
        // happen before the base fixture takes its own setup down.
        if (detalhe) {
            detalhe->qryEntidade->Close();
            detalhe->Free();
        }
        EntidadesTest::TearDown();
    }
    // A stored customer (code = id) that saves without further input.
    void cliente(int id)
    {
        // The same number serves as entity id and as customer code. That's why the tests below can
        // filter by id_entidade in one statement and by codigo_cliente in another and still mean
        // the same customer.
        entidade(id, QStringLiteral("F"), QStringLiteral("52998224725"));
        papel(id, Papel::Cliente);
        // Fills the situation and the billing postal code so that a save started by a test isn't
        // held up by them. A test about another field can then press save, or a list button that
        // saves first, and meet just the messages it expects.
        exec(QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cep_cobranca = '89010-025' "
                            "WHERE id_entidade = %1")
                 .arg(id));
    }
    // Opens the customer role of the entity as the role panel does; acao runs on the shown screen.
    bool abreCliente(int id, const std::function<void(TF_Entidade2_Cliente&)>& acao)
    {
        // The detail screen is built on the first call and kept, so the id of a later call in the
        // same test is not loaded. Opening the same entity twice works as is; a test that moves to
        // another entity has to close and free detalhe and set it to nullptr first, as the
        // point-of-sale loop does.
        if (!detalhe) {
            detalhe = TForm::Create<TF_Entidade2_Detalhe>(nullptr);
            F_Entidade2_Detalhe = detalhe;
            detalhe->PreparaDetalhe(id, false);
            detalhe->situacao = QStringLiteral("A");
            detalhe->show();
        }
        // Picks the role that the edit button pressed below acts on.
        detalhe->rbTipos[int(Papel::Cliente)]->setChecked(true);
        // The expectation is queued before the button is pressed because the screen is modal: the
        // callback runs while bbEditTipoEntidadeClick is still waiting. The cast to a reference
        // throws if another kind of form turns up under this title, instead of letting acao work
        // on the wrong object.
        dialogs.expectForm(QStringLiteral("Entidade Cliente"), [acao](TForm& f) {
            auto& c = dynamic_cast<TF_Entidade2_Cliente&>(f);
            acao(c);
            // acao may already have ended the screen by saving. If it's still up, a pending edit
            // of the customer is cancelled so that closing doesn't stop at a question. Whatever a
            // test wants stored must therefore be saved inside acao; the rest is dropped here.
            if (c.isVisible()) {
                if (parte<TQuery>(c, "qryCliente")->State() != dsBrowse)
                    parte<TQuery>(c, "qryCliente")->Cancel();
                c.Close();
            }
        });
        // The result tells whether the role panel's handler ran through, and the callers assert
        // it. Checks on what the role panel commits belong after this return, since at this point
        // the screen has closed and its caller has finished.
        return roda([&] { detalhe->bbEditTipoEntidadeClick(nullptr); });
    }
    static TField* campo(TF_Entidade2_Cliente& c, const char* nome)
    {
        // Works on the customer's current record rather than on an edit control, so setting a
        // value here doesn't run that control's exit handler. The screen opens with the customer
        // in edit, which is why the tests assign fields without calling Edit first.
        return parte<TQuery>(c, "qryCliente")->FieldByName(QString::fromLatin1(nome));
    }
    template <class T = QWidget> static T* controle(TF_Entidade2_Cliente& c, const char* nome)
    {
        // The cast gives nullptr when the named control is of another type than T, and the callers
        // use the result directly. T therefore has to match the control, or stay at QWidget when
        // just the enabled state matters.
        return qobject_cast<T*>(c.Controle(QString::fromLatin1(nome)));
    }
    // Answers the next generation-5 lookup with the row whose first column is chave (cancel: empty).
    void escolhe(const QString& chave, const std::function<void(TF_PesquisaGlobal5&)>& antes = {})
    {
        // Queued before the action that opens the lookup, because the lookup is modal as well. One
        // call answers one lookup, so a test that opens two queues two.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [chave, antes](TForm& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            // Runs with the lookup's rows loaded but nothing picked yet. The tests use this moment
            // to check which rows are offered, or to change the database behind the open lookup.
            // It may move the cursor freely, since the search below starts again at the first row.
            if (antes)
                antes(p);
            // An empty key means the clerk gives up. The return keeps the search and the OK button
            // from running on a lookup that has been cancelled.
            if (chave.isEmpty()) {
                p.B_Cancela->click();
                return;
            }
            bool achou = false;
            // The loop has no step of its own: the cursor moves on just when the row doesn't
            // match. On a match it stays where it is, and that matters because OK takes the
            // current row.
            for (p.Query->First(); !p.Query->Eof() && !achou;)
                if (p.Query->Fields(0)->AsString() == chave)
                    achou = true;
                else
                    p.Query->Next();
            // An EXPECT, not an ASSERT: when the key is missing the failure is recorded and OK is
            // still pressed. An early return would leave the modal lookup open and its caller
            // waiting.
            EXPECT_TRUE(achou) << chave.toStdString();
            p.B_OK->click();
        });
    }

    // Null until a role panel has been opened. The fixture owns the screen and frees it in
    // TearDown, also when a test built it by hand and stored it here, as the one about customers
    // at the same address does.
    TF_Entidade2_Detalhe* detalhe = nullptr;
};

// ---------------------------------------------------------------- activities (CNAE)

TEST_F(ClienteAbasTest, ActivitiesDecideTheFinalConsumerFlagAndCommitAtOnce)
{
    // The final consumer flag is worked out from the linked activities. Of the three below, the
    // first is a resale activity and the second is not; the third exists to disappear while its
    // lookup is open.
    cliente(300);
    exec(
        QStringLiteral("INSERT INTO tavro_ven.cnae (id_cnae, codigo_cnae, descricao, revenda) VALUES "
                       "(1, '4711-3/02', 'COMERCIO VAREJISTA DE MERCADORIAS', 1), (2, '5611-2/01', 'RESTAURANTES', 0), "
                       "(3, '1011-2/01', 'FRIGORIFICO', 0)"));
    // With this switch on, a change of the activity list rewrites the customer's flag. The next
    // test leaves it out and expects the flag to stay.
    config(QStringLiteral("atualiza_consumidor_final"), 1);
    database->Commit();
    ASSERT_TRUE(abreCliente(300, [&](TF_Entidade2_Cliente& c) {
        EXPECT_EQ(parte<tavro::ui::TTabSheet>(c, "TabSheet6")->Caption(), QStringLiteral("CNAE"));
        // An unsaved edit of the customer is saved before the list changes, not lost by the reload.
        campo(c, "CONTATO")->SetAsString(QStringLiteral("MARIA"));
        escolhe(QStringLiteral("4711-3/02"));
        // Adding is one block: the pending customer edit is saved, the activity linked, the flag
        // worked out, the lot committed and the customer read again. The checks that follow look
        // at both ends of it, the screen's record and the committed row.
        Acesso<TF_Entidade2_Cliente>::CNAEs(c).Adiciona->click();
        EXPECT_EQ(campo(c, "CONTATO")->AsString(), QStringLiteral("MARIA"));
        EXPECT_EQ(parte<TQuery>(c, "qryCliente")->State(), dsEdit) << "reloaded in edit";
        EXPECT_EQ(committed(QStringLiteral("SELECT contato FROM tavro_fin.cliente WHERE codigo_cliente = 300")).toString(),
                  QStringLiteral("MARIA"))
            << "the block's commit took the pending save along";
        struct Passo {
            const char* acao;
            const char* cnae;
            int consumidor;
        };
        // The truth table: no activity 0, a resale activity 0, only other activities 1.
        const Passo passos[] = {
            {"checked", nullptr, 0}, {"add", "5611-2/01", 0}, {"del", "4711-3/02", 1}, {"del", "5611-2/01", 0}};
        // The steps build on one another, so their order matters. The list starts with the resale
        // activity 4711-3/02 and the flag is 0; adding 5611-2/01 keeps a resale activity in the
        // list, still 0; deleting 4711-3/02 leaves just the other one, so 1; deleting that too
        // empties the list, back to 0.
        for (const Passo& p : passos) {
            SCOPED_TRACE(std::string(p.acao) + " " + (p.cnae ? p.cnae : ""));
            if (QString::fromLatin1(p.acao) == QLatin1String("add")) {
                // The one already linked is not offered.
                escolhe(QString::fromLatin1(p.cnae), [](TF_PesquisaGlobal5& pesquisa) {
                    // Runs inside the open lookup. 4711-3/02 is linked already, so Locate must
                    // fail, while 5611-2/01 has to be there for the pick that follows.
                    EXPECT_FALSE(pesquisa.Query->Locate(QStringLiteral("Código"), QStringLiteral("4711-3/02")));
                });
                Acesso<TF_Entidade2_Cliente>::CNAEs(c).Adiciona->click();
            } else if (QString::fromLatin1(p.acao) == QLatin1String("del")) {
                // Exclui acts on the list's current row, so the cursor is placed first. Without it
                // the delete could hit the other activity and the flag expected for this step
                // would be wrong.
                ASSERT_TRUE(Acesso<TF_Entidade2_Cliente>::CNAEs(c).Query->Locate(QStringLiteral("CODIGO_CNAE"),
                                                                                 QString::fromLatin1(p.cnae)));
                dialogs.expect(QStringLiteral("Deseja excluir o registro?"), Button::Yes);
                Acesso<TF_Entidade2_Cliente>::CNAEs(c).Exclui->click();
            }
            // Read as committed while the screen is still open: a change to this list doesn't wait
            // for the customer's own save.
            EXPECT_EQ(
                committed(QStringLiteral("SELECT consumidor_final FROM tavro_fin.cliente WHERE codigo_cliente = 300")).toInt(),
                p.consumidor);
            EXPECT_EQ(campo(c, "CONSUMIDOR_FINAL")->AsInteger(), p.consumidor) << "the screen shows the stored flag";
        }
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.cnae_cliente WHERE codigo_cliente = 300")).toInt(), 0);
        // Declining the question deletes nothing; an empty list asks and does nothing.
        dialogs.expect(QStringLiteral("Deseja excluir o registro?"), Button::Yes);
        // The loop has removed both activities, so even a Yes to the question finds no row to
        // delete, and the screen has to cope with that.
        Acesso<TF_Entidade2_Cliente>::CNAEs(c).Exclui->click();
        // A code the registry lost meanwhile.
        escolhe(QStringLiteral("1011-2/01"),
                [this](TF_PesquisaGlobal5&) { execOutside(QStringLiteral("DELETE FROM tavro_ven.cnae WHERE id_cnae = 3")); });
        // The lookup had loaded its rows before another connection deleted activity 3, so it can
        // still be picked. The code is looked up again when the link is made, finds nothing, and
        // ends in this message with the list still empty.
        dialogs.expect(QStringLiteral("Código CNAE não encontrado! Por favor, verifique."), Button::OK);
        Acesso<TF_Entidade2_Cliente>::CNAEs(c).Adiciona->click();
        EXPECT_TRUE(Acesso<TF_Entidade2_Cliente>::CNAEs(c).Query->IsEmpty());
        // A cancelled search adds nothing.
        escolhe(QString());
        // escolhe with an empty key presses Cancel. No message is queued here, because giving up a
        // search isn't an error.
        Acesso<TF_Entidade2_Cliente>::CNAEs(c).Adiciona->click();
        EXPECT_TRUE(Acesso<TF_Entidade2_Cliente>::CNAEs(c).Query->IsEmpty());
    }));
}

// Counterpart of the test above with atualiza_consumidor_final left out. The stored flag is 1 and
// the activity added is a resale one, which the rule would turn into 0. The flag staying at 1
// shows that the rule didn't run, while the credit limit shows that the row was still read again.
TEST_F(ClienteAbasTest, WithoutTheSwitchTheFlagStaysButTheRowIsReloaded)
{
    cliente(301);
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET consumidor_final = 1 WHERE codigo_cliente = 301"));
    exec(QStringLiteral(
        "INSERT INTO tavro_ven.cnae (id_cnae, codigo_cnae, descricao, revenda) VALUES (1, '4711-3/02', 'VAREJO', 1)"));
    database->Commit();
    ASSERT_TRUE(abreCliente(301, [&](TF_Entidade2_Cliente& c) {
        // Changed over another connection while the screen is open. The screen's record can't know
        // of 777 unless the customer is read again after the activity is added, so this value is
        // the proof of the reload.
        execOutside(QStringLiteral("UPDATE tavro_fin.cliente SET limite_credito = 777 WHERE codigo_cliente = 301"));
        escolhe(QStringLiteral("4711-3/02"));
        Acesso<TF_Entidade2_Cliente>::CNAEs(c).Adiciona->click();
        EXPECT_EQ(campo(c, "CONSUMIDOR_FINAL")->AsInteger(), 1);
        EXPECT_EQ(campo(c, "LIMITE_CREDITO")->AsInteger(), 777) << "the stored row, read again";
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::CNAEs(c).Query->RecordCount(), 1);
        // A check box column draws its state and gives no text, so an empty cell is right here
        // even though the activity is a resale one. The column kind is checked as well, since an
        // empty text alone could also mean missing data.
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::CNAEs(c).Grade->CellText(0, 2).isEmpty(), true)
            << "the resale column is a check box";
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::CNAEs(c).Grade->Columns(2)->Kind, tavro::ui::TColumnKind::ckCheckBox);
    }));
}

// ---------------------------------------------------------------- certificates (CND)

TEST_F(ClienteAbasTest, CertificatesThroughTheDialogNewestFirstWithTheirChecks)
{
    cliente(310);
    // The rows go in with the older expiry first. The list must show A-2 at the top, so plain
    // insertion order or key order would fail the check.
    exec(
        QStringLiteral("INSERT INTO tavro_fin.cliente_cnd VALUES (1, 310, 'A-1', 'P-1', TIMESTAMP '2024-01-10'), "
                       "(2, 310, 'A-2', 'P-2', TIMESTAMP '2025-06-30')"));
    database->Commit();
    // After setval with 20 the next number drawn is 21, the key expected for the new certificate
    // below. The two rows stored by hand use keys 1 and 2 and stay clear of it.
    exec(QStringLiteral("SELECT setval('tavro_fin.sq_cliente_cnd', 20)"));
    ASSERT_TRUE(abreCliente(310, [&](TF_Entidade2_Cliente& c) {
        // Ends the edit the screen opened with, so that the list buttons below have no customer
        // change to save first.
        parte<TQuery>(c, "qryCliente")->Cancel();
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::CNDs(c).Query->RecordCount(), 2);
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::CNDs(c).Query->FieldByName(QStringLiteral("NUMERO"))->AsString(),
                  QStringLiteral("A-2"))
            << "latest expiry first";
        ASSERT_TRUE(Acesso<TF_Entidade2_Cliente>::F_CND(c));
        // Queued before Adiciona is pressed further down. Everything in this callback runs inside
        // the open dialog, on the new row the list has already inserted.
        dialogs.expectForm(QStringLiteral("Certidão de Negatividade de Débitos"), [&](TForm& f) {
            EXPECT_EQ(&f, Acesso<TF_Entidade2_Cliente>::F_CND(c).data()) << "the instance made with the screen";
            auto& d = dynamic_cast<TF_DetailGrid5&>(f);
            // The key is drawn when the row is inserted, before anything is typed or saved.
            EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::CNDs(c).Query->FieldByName(QStringLiteral("ID_CLIENTE_CND"))->AsInteger(),
                      21);
            // A new certificate is proposed as valid for thirty days from the server's date, with
            // the time at midnight. The server's clock is used on both sides, so a workstation
            // with another date doesn't upset the check.
            EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::CNDs(c).Query->FieldByName(QStringLiteral("DATA_VALIDADE"))->AsDateTime(),
                      QDateTime(GetDataServidor().date().addDays(30), QTime(0, 0)));
            // The checks in their order, each on its field.
            struct Caso {
                const char* campo;
                QVariant valor;
                const char* mensagem;
            };
            // Each case fills one field and expects the complaint about the next one missing. A
            // number of blanks is refused as no number; N-3 moves the complaint on to the
            // protocol; PR-3 moves it on to the expiry date, whose message stands in the loop for
            // the nullptr.
            const Caso casos[] = {
                {"NUMERO", QStringLiteral("  "), "ATENÇÃO! É necessário informar o Número da CND, por favor verifique."},
                {"NUMERO", QStringLiteral("N-3"), "ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique."},
                {"PROTOCOLO", QStringLiteral("PR-3"), nullptr},
            };
            // The proposed date is removed up front, so the date is missing through the whole loop
            // and is still reported last. That shows the order of the checks, not just that each
            // one exists.
            Acesso<TF_Entidade2_Cliente>::CNDs(c).Query->FieldByName(QStringLiteral("DATA_VALIDADE"))->Clear();
            for (const Caso& k : casos) {
                Acesso<TF_Entidade2_Cliente>::CNDs(c).Query->FieldByName(QString::fromLatin1(k.campo))->SetValue(k.valor);
                dialogs.expect(
                    QString::fromUtf8(k.mensagem ? k.mensagem
                                                 : "ATENÇÃO! É necessário informar a Data de Validade, por favor verifique."),
                    Button::OK);
                // A refused save must leave the dialog open with what was typed, otherwise the
                // next case would have no row to work on.
                d.B_Grava->click();
                EXPECT_TRUE(f.isVisible());
            }
            Acesso<TF_Entidade2_Cliente>::CNDs(c)
                .Query->FieldByName(QStringLiteral("DATA_VALIDADE"))
                ->SetAsDateTime(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
            // With the three fields filled the same button stores the row and ends the dialog.
            // Adiciona returns after that, and the row is then read by its key 21.
            d.B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::CNDs(c).Adiciona->click();
        EXPECT_EQ(value(QStringLiteral("SELECT numero || '/' || protocolo FROM tavro_fin.cliente_cnd WHERE id_cliente_cnd = 21"))
                      .toString(),
                  QStringLiteral("N-3/PR-3"));
        // A row another workstation changed meanwhile: the change matches no row and fails.
        ASSERT_TRUE(Acesso<TF_Entidade2_Cliente>::CNDs(c).Query->Locate(QStringLiteral("ID_CLIENTE_CND"), 1));
        // Another connection changes the protocol after the list has loaded the row. The list
        // still holds P-1 as the old value, which is what makes the write find nothing to change.
        execOutside(QStringLiteral("UPDATE tavro_fin.cliente_cnd SET protocolo = 'MUDOU' WHERE id_cliente_cnd = 1"));
        dialogs.expectForm(QStringLiteral("Certidão de Negatividade de Débitos"), [&](TForm& f) {
            Acesso<TF_Entidade2_Cliente>::CNDs(c)
                .Query->FieldByName(QStringLiteral("NUMERO"))
                ->SetAsString(QStringLiteral("A-1-NOVO"));
            // The failed write leaves the dialog open with its edit pending. Closing it then asks
            // about the changed data, and No throws away A-1-NOVO. The stored row ends as
            // A-1/MUDOU: the old number with the other workstation's protocol, so nothing was
            // overwritten.
            dialogs.expect(QStringLiteral("A gravação falhou"), Button::OK);
            dynamic_cast<TF_DetailGrid5&>(f).B_Grava->click();
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), Button::No);
            f.Close();
        });
        Acesso<TF_Entidade2_Cliente>::CNDs(c).Modifica->click();
        EXPECT_EQ(
            committed(QStringLiteral("SELECT numero || '/' || protocolo FROM tavro_fin.cliente_cnd WHERE id_cliente_cnd = 1"))
                .toString(),
            QStringLiteral("A-1/MUDOU"));
        // Deleted with the dialog's question.
        Acesso<TF_Entidade2_Cliente>::CNDs(c).Query->Close();
        // Read again so that the list drops what it remembered of the failed change and holds the
        // rows as they're stored, before one of them is deleted.
        Acesso<TF_Entidade2_Cliente>::CNDs(c).Query->Open();
        ASSERT_TRUE(Acesso<TF_Entidade2_Cliente>::CNDs(c).Query->Locate(QStringLiteral("ID_CLIENTE_CND"), 2));
        dialogs.expect(QStringLiteral("Deseja"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::CNDs(c).Exclui->click();
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_cnd WHERE id_cliente_cnd = 2")).toInt(), 0);
    }));
}

// The list buttons and a double click must cope with no current row. No form or question is queued
// for any of them, since with nothing to edit or delete they're expected to do nothing.
TEST_F(ClienteAbasTest, AnEmptyCertificateListOpensNothingOnDoubleClick)
{
    cliente(311);
    database->Commit();
    ASSERT_TRUE(abreCliente(311, [&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        // Sent to the viewport because a Qt item view receives its mouse events there and not on
        // the outer widget.
        QTest::mouseDClick(Acesso<TF_Entidade2_Cliente>::CNDs(c).Grade->viewport(), Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0);
        Acesso<TF_Entidade2_Cliente>::CNDs(c).Modifica->click();
        Acesso<TF_Entidade2_Cliente>::CNDs(c).Exclui->click();
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::CNDs(c).Grade->Columns(2)->Title, QStringLiteral("Validade"));
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::CNDs(c).Adiciona->toolTip(), QStringLiteral("Inclui CND"));
    }));
}

// ---------------------------------------------------------------- contacts

TEST_F(ClienteAbasTest, ContactsAreWrittenOnEveryPostAndIncompleteOnesStay)
{
    cliente(320);
    database->Commit();
    exec(QStringLiteral("SELECT setval('tavro_fin.sq_cliente_contato', 70)"));
    // Counts through the test's own session, so it sees rows that are written but not yet
    // committed. The check after the screen has closed uses committed() instead and shows that the
    // role panel's commit took them along.
    auto contatos = [this] {
        return value(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_contato WHERE codigo_cliente = 320")).toInt();
    };
    ASSERT_TRUE(abreCliente(320, [&](TF_Entidade2_Cliente& c) {
        // Changes the customer without saving. Adding a contact has to store this first, as the
        // next check shows, so that the contact belongs to a customer whose data is written.
        campo(c, "CONTATO")->SetAsString(QStringLiteral("SALVO ANTES"));
        Acesso<TF_Entidade2_Cliente>::Contatos(c).Adiciona->click();
        EXPECT_EQ(value(QStringLiteral("SELECT contato FROM tavro_fin.cliente WHERE codigo_cliente = 320")).toString(),
                  QStringLiteral("SALVO ANTES"));
        auto* q = Acesso<TF_Entidade2_Cliente>::Contatos(c).Query;
        // Adiciona leaves the list in insert with the key already drawn, 71 after the setval with
        // 70. The contact is typed straight into the grid; there is no dialog for it.
        ASSERT_EQ(q->State(), dsInsert);
        EXPECT_EQ(q->FieldByName(QStringLiteral("ID_CLIENTE_CONTATO"))->AsInteger(), 71);
        // A blank row pressed down stores nothing and stays.
        QTest::keyClick(Acesso<TF_Entidade2_Cliente>::Contatos(c).Grade, Qt::Key_Down);
        // Moving off a row would normally post it. Here the post is refused without a message and
        // the insert stays open, so the clerk can go on typing in the same row.
        EXPECT_EQ(q->State(), dsInsert);
        EXPECT_EQ(contatos(), 0);
        // Each of the three required fields missing: refused silently.
        struct Caso {
            const char* faltando;
        };
        // Each round fills the three required fields and then clears one, so a refusal can be
        // blamed on that field alone. The same inserted row is used throughout, which works just
        // because a refusal keeps it in insert.
        for (const Caso& k : {Caso{"NOME"}, Caso{"DATA_ANIVERSARIO"}, Caso{"TELEFONE"}}) {
            SCOPED_TRACE(k.faltando);
            q->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("JOSE"));
            q->FieldByName(QStringLiteral("DATA_ANIVERSARIO"))->SetAsDateTime(QDateTime(QDate(1980, 5, 4), QTime(0, 0)));
            q->FieldByName(QStringLiteral("TELEFONE"))->SetAsString(QStringLiteral("47 3333-0000"));
            q->FieldByName(QString::fromLatin1(k.faltando))->Clear();
            // Up is used here and Down before and after, so both ways of leaving a row are
            // covered.
            QTest::keyClick(Acesso<TF_Entidade2_Cliente>::Contatos(c).Grade, Qt::Key_Up);
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(contatos(), 0);
        }
        // The last round cleared the telephone. Putting it back makes JOSE complete, and the next
        // arrow key stores him.
        q->FieldByName(QStringLiteral("TELEFONE"))->SetAsString(QStringLiteral("47 3333-0000"));
        QTest::keyClick(Acesso<TF_Entidade2_Cliente>::Contatos(c).Grade, Qt::Key_Down);
        EXPECT_EQ(q->State(), dsBrowse);
        EXPECT_EQ(contatos(), 1);
        // A post by other means is written as well.
        Acesso<TF_Entidade2_Cliente>::Contatos(c).Adiciona->click();
        q->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("ANA"));
        q->FieldByName(QStringLiteral("DATA_ANIVERSARIO"))->SetAsDateTime(QDateTime(QDate(1990, 1, 2), QTime(0, 0)));
        q->FieldByName(QStringLiteral("TELEFONE"))->SetAsString(QStringLiteral("47 9999-0000"));
        // Posts without touching the grid, to show that the write hangs on the post itself and not
        // on the arrow keys. The count goes from 1 to 2.
        q->Post();
        EXPECT_EQ(contatos(), 2);
        // Modify edits the current row; a blank new row is not added twice.
        Acesso<TF_Entidade2_Cliente>::Contatos(c).Modifica->click();
        // ANA was posted last and is still the current row, so Modifica edits her. Her e-mail is
        // then stored by moving up, the same path as for a new row.
        EXPECT_EQ(q->State(), dsEdit);
        q->FieldByName(QStringLiteral("E_MAIL"))->SetAsString(QStringLiteral("ana@example.com"));
        QTest::keyClick(Acesso<TF_Entidade2_Cliente>::Contatos(c).Grade, Qt::Key_Up);
        EXPECT_EQ(value(QStringLiteral("SELECT e_mail FROM tavro_fin.cliente_contato WHERE nome = 'ANA'")).toString(),
                  QStringLiteral("ana@example.com"));
        Acesso<TF_Entidade2_Cliente>::Contatos(c).Adiciona->click();
        // This count includes the blank row just added. The second click must find that row and
        // leave the number as it is, otherwise blank rows would pile up.
        const int linhas = q->RecordCount();
        Acesso<TF_Entidade2_Cliente>::Contatos(c).Adiciona->click();
        EXPECT_EQ(q->RecordCount(), linhas);
        // Drops the blank row. With it still pending, moving to JOSE below would try to post it.
        q->Cancel();
        // Deleting asks and is written at once.
        ASSERT_TRUE(q->Locate(QStringLiteral("NOME"), QStringLiteral("JOSE")));
        dialogs.expect(QStringLiteral("Deseja excluir o registro ?"), Button::No);
        // Answered No first and then Yes on the same row: the count stays at 2 and then falls to
        // 1, which leaves ANA.
        Acesso<TF_Entidade2_Cliente>::Contatos(c).Exclui->click();
        EXPECT_EQ(contatos(), 2);
        dialogs.expect(QStringLiteral("Deseja excluir o registro ?"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::Contatos(c).Exclui->click();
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
        // Builds a customer in the state the point-of-sale tab deals with: the export switch, a
        // discount, one export record and one delivery for each letter in entregas. The letters'
        // order is the order of insertion.
        cliente(id);
        // The company's point-of-sale parameters. The test of the hidden tab calls cliente() alone
        // and so has no such row. The conflict clause is needed because the loop below calls this
        // function once for each of its customers.
        exec(QStringLiteral("INSERT INTO tavro_pdv.parametro_empresa (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING"));
        // The discount starts at 5 so that a reset to 0 can be seen.
        exec(
            QStringLiteral("UPDATE tavro_fin.cliente SET exportar_modulo_pdv = %1, desconto_venda_ecf = 5 WHERE id_entidade = %2")
                .arg(exportar)
                .arg(id));
        // The export record takes the customer's number as its own key, and arg() replaces both
        // places marked %1. The deliveries below point at that key, and abertas() counts by it.
        exec(QStringLiteral("INSERT INTO tavro_pdv.tabela_exportar VALUES (%1, 1, '%1')").arg(id));
        // Numbers the deliveries within one customer: 400 gets 4001 and 4002, 401 gets 4011 and
        // 4012. Up to ten letters fit before the keys would run into those of the next customer. A
        // 'C' is stored as 'I' with a cancellation date and the user OUTRO; the others get NULL in
        // both columns.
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
        // A delivery counts as open while it has no cancellation date, whether it is pending or
        // integrated. The committed rows are read, so a cancellation still waiting in the screen's
        // transaction doesn't show.
        return committed(
                   QStringLiteral("SELECT count(*) FROM tavro_pdv.tabela_exportar_ponto_venda WHERE id_tabela_exportar = %1 "
                                  "AND data_cancelamento IS NULL")
                       .arg(id))
            .toInt();
    }
};

// Switching the export off resets the discount at the click, but the deliveries are cancelled with
// the save. The refusal depends on an integrated delivery that is still open. The cases vary one
// thing at a time: saved or not, integrated or not, integration cancelled, and the switch turned
// on instead of off.
TEST_F(ClientePdvTest, TheSwitchOffCancelsDeliveriesOnlyWhenSavedAndNeverOnceIntegrated)
{
    struct Caso {
        int id;
        int exportar;
        const char* entregas;
        bool grava;
        bool aviso;    // the switch refuses the change
        int desconto;  // the discount after the click
        int abertas;   // open deliveries after the role panel's commit
    };
    const Caso casos[] = {
        {400, 1, "PP", true, false, 0, 0},   // not integrated, saved: both cancelled
        {401, 1, "PP", false, false, 0, 2},  // not integrated, left unsaved: nothing cancelled
        {402, 1, "IP", true, true, 5, 2},    // integrated: refused, stays on
        {403, 1, "CP", true, false, 0, 0},   // a cancelled integration does not count
        {404, 0, "P", true, false, 0, 1},    // switched on: the discount unlocks (zeroed while it was off), no row touched
    };
    // Each round stores its own customer and opens a fresh role panel, so a round leaves nothing
    // behind for the next. With "CP" the cancelled delivery is closed from the start and the save
    // closes the pending one, which gives 0; with "IP" the refusal leaves both open, which gives
    // 2.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.id);
        exportado(k.id, k.exportar, QString::fromLatin1(k.entregas));
        ASSERT_TRUE(abreCliente(k.id, [&](TF_Entidade2_Cliente& c) {
            EXPECT_TRUE(parte<tavro::ui::TTabSheet>(c, "tabECF")->TabVisible());
            auto* caixa = controle<tavro::ui::TDBCheckBox>(c, "cbExportarParaModuloPDV");
            auto* desconto = controle<tavro::ui::TDBEdit>(c, "edtDescontoVendaECF");
            EXPECT_EQ(caixa->text(), QStringLiteral("Exportar para Módulo PDV"));
            // The discount can be typed just while the export is on, so case 404 starts with the
            // edit locked.
            EXPECT_EQ(desconto->ReadOnly(), k.exportar != 1);
            if (k.aviso)
                dialogs.expect(
                    QStringLiteral("Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!"),
                    Button::OK);
            caixa->click();
            // A refused click has to put the tick back. Otherwise the box ends opposite to the
            // stored switch: 1 becomes unticked, 0 becomes ticked.
            EXPECT_EQ(caixa->isChecked(), k.aviso ? true : k.exportar == 0);
            EXPECT_EQ(campo(c, "DESCONTO_VENDA_ECF")->AsInteger(), k.desconto);
            EXPECT_EQ(desconto->ReadOnly(), !caixa->isChecked());
            // Seen from the test's own session, so even an uncommitted cancellation by the click
            // would be counted. Those by OUTRO are left out because case 403 stores one itself
            // before the screen opens.
            EXPECT_EQ(
                value(QStringLiteral("SELECT count(*) FROM tavro_pdv.tabela_exportar_ponto_venda WHERE id_tabela_exportar = %1 "
                                     "AND data_cancelamento IS NOT NULL AND usuario_cancelamento <> 'OUTRO'")
                          .arg(k.id))
                    .toInt(),
                0)
                << "nothing cancelled by the click";
            if (k.grava) {
                // In the refused case this save still succeeds: the tick went back on, so there is
                // no switch-off left to carry out and both deliveries stay open.
                roda([&] { c.B_GravaClick(nullptr); });
                EXPECT_EQ(c.ModalResult(), tavro::ui::mrOk);
            }
        }));
        // Counted after abreCliente has returned, since it is the role panel that commits what the
        // screen wrote.
        EXPECT_EQ(abertas(k.id), k.abertas);
        // One case is enough for the marks a cancellation leaves: the database user in capitals
        // and the server's time. The seeded user OUTRO doesn't occur in case 400, so the name
        // found can come just from this save. A few seconds of difference are allowed for the time
        // between the write and this check.
        if (k.id == 400) {
            EXPECT_EQ(committed(QStringLiteral("SELECT DISTINCT usuario_cancelamento FROM tavro_pdv.tabela_exportar_ponto_venda "
                                               "WHERE id_tabela_exportar = 400"))
                          .toString(),
                      value(QStringLiteral("SELECT upper(session_user)")).toString());
            EXPECT_LE(qAbs(committed(QStringLiteral("SELECT max(data_cancelamento) FROM tavro_pdv.tabela_exportar_ponto_venda "
                                                    "WHERE id_tabela_exportar = 400"))
                               .toDateTime()
                               .secsTo(GetDataServidor())),
                      5);
        }
        // abreCliente reuses an existing detail screen without loading the new id, so the next
        // customer needs the pointer cleared. TearDown relies on the same nullptr after the last
        // round.
        detalhe->qryEntidade->Close();
        detalhe->Free();
        detalhe = nullptr;
    }
}

// The check at the click isn't enough, because the delivery can be integrated between the click
// and the save. The save has to look again, refuse, and leave the customer in edit.
TEST_F(ClientePdvTest, ASaveRefusesTheSwitchOffWhenTheCustomerWasIntegratedMeanwhile)
{
    exportado(410, 1, "P");
    ASSERT_TRUE(abreCliente(410, [&](TF_Entidade2_Cliente& c) {
        // At this moment the delivery is still pending, so the click goes through without a
        // message. The other connection integrates it right after.
        controle<QCheckBox>(c, "cbExportarParaModuloPDV")->click();
        execOutside(QStringLiteral(
            "UPDATE tavro_pdv.tabela_exportar_ponto_venda SET situacao_integracao = 'I' WHERE id_tabela_exportar = 410"));
        // The beginning of the message is enough here; the whole text stands in the test above.
        dialogs.expect(QStringLiteral("Este cliente já foi integrado no módulo PDV"), Button::OK);
        // The refusal ends the handler early, which roda reports as false. The screen keeps its
        // edit and isn't closed with mrOk, so the clerk can correct the switch.
        EXPECT_FALSE(roda([&] { c.B_GravaClick(nullptr); }));
        EXPECT_NE(c.ModalResult(), tavro::ui::mrOk);
        EXPECT_EQ(parte<TQuery>(c, "qryCliente")->State(), dsEdit);
    }));
    // Neither half of the switch-off may remain: the delivery is still open and the stored switch
    // is still 1.
    EXPECT_EQ(abertas(410), 1);
    EXPECT_EQ(committed(QStringLiteral("SELECT exportar_modulo_pdv FROM tavro_fin.cliente WHERE id_entidade = 410")).toInt(), 1);
}

// This customer has neither the company's point-of-sale parameters nor an export record, because
// exportado() isn't used.
TEST_F(ClientePdvTest, WithoutTheModuleTheTabIsHidden)
{
    cliente(420);
    database->Commit();
    ASSERT_TRUE(
        abreCliente(420, [&](TF_Entidade2_Cliente& c) { EXPECT_FALSE(parte<tavro::ui::TTabSheet>(c, "tabECF")->TabVisible()); }));
}

// ---------------------------------------------------------------- preference switches

TEST_F(ClienteAbasTest, TheSwitchesEnableAndResetTheirFields)
{
    cliente(330);
    // Each switch starts on with its dependent fields filled. Turning it off then shows which
    // values are cleared and which are just greyed, and the two must not be mixed up: the fixed
    // days and the layout code stay, while the reason and the two rates are reset.
    exec(
        QStringLiteral("UPDATE tavro_fin.cliente SET utiliza_dias_fixos_vencimento = 1, tipo_dias_permitidos = 'M', "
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
        // The stored type 'M' means days of the month, so that edit is open and the weekday boxes
        // are closed. Choosing the second option swaps the two.
        EXPECT_TRUE(diasMes->isEnabled());
        EXPECT_FALSE(semana->isEnabled());
        controle<tavro::ui::TDBRadioGroup>(c, "rdgTipoMes")->SetItemIndex(1);
        // The handler is run by hand after the index is set, since the test changes the group from
        // code and not with a click.
        Acesso<TF_Entidade2_Cliente>::rdgTipoMesClick(c, nullptr);
        EXPECT_FALSE(diasMes->isEnabled());
        EXPECT_TRUE(semana->isEnabled());
        // Boxes count from 0 and the stored keys from 1, so boxes 1 and 5 are written as "2,6".
        semana->Box(1)->click();
        semana->Box(5)->click();
        EXPECT_EQ(campo(c, "DIAS_SEMANA_PERMITIDOS")->AsString(), QStringLiteral("2,6"));
        controle<QCheckBox>(c, "chkDiasFixos")->click();
        EXPECT_FALSE(grupo->isEnabled());
        EXPECT_EQ(campo(c, "DIAS_VENCIMENTO_PERMITIDOS")->AsString(), QStringLiteral("5,20")) << "kept while unchecked";
        // The days-of-month edit takes digits, the comma, Backspace and Enter only.
        struct Tecla {
            QChar tecla;
            bool aceita;
        };
        for (const Tecla& t :
             {Tecla{QLatin1Char('7'), true}, Tecla{QLatin1Char(','), true}, Tecla{QChar(8), true}, Tecla{QChar(13), true},
              Tecla{QLatin1Char('a'), false}, Tecla{QLatin1Char('.'), false}, Tecla{QLatin1Char(' '), false}}) {
            // The handler receives a copy it can change: a refused key comes back as the null
            // character, an accepted one unchanged. The copy is needed because the case itself is
            // const and is still wanted for the message.
            QChar k = t.tecla;
            Acesso<TF_Entidade2_Cliente>::edtDiasPermitidosKeyPress(c, nullptr, k);
            EXPECT_EQ(!k.isNull(), t.aceita) << int(t.tecla.unicode());
        }
        // ICMS-ST anticipation: unticked, the reason becomes "Possui Liminar" and is locked.
        parte<tavro::ui::TPageControl>(c, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(c, "tsPreferencias"));
        EXPECT_TRUE(controle(c, "RdG_MotivoAntecipacaoICMSST")->isEnabled());
        // The stored reason is 1. Turning the switch off has to write 0 as well as lock the group,
        // or the old reason would be saved with the switch off.
        controle<QCheckBox>(c, "DBCkB_Calcula_Icmsst_Antecipado")->click();
        EXPECT_FALSE(controle(c, "RdG_MotivoAntecipacaoICMSST")->isEnabled());
        EXPECT_EQ(campo(c, "MOTIVO_ICMSST_ANTECIPADO")->AsInteger(), 0);
        // Expedition file by e-mail: unticked greys the layout and its button, the code stays.
        controle<QCheckBox>(c, "DBCHK_enviaemail")->click();
        // The edit and its search button must go grey together. A button left active could still
        // change a layout that no longer applies.
        EXPECT_FALSE(controle(c, "DBEdit_LayoutExpedicao")->isEnabled());
        EXPECT_FALSE(c.findChild<QToolButton*>(QStringLiteral("btn_LayoutExpedicao"))->isEnabled());
        EXPECT_EQ(campo(c, "ID_LAYOUT_ARQUIVO_EXP_REC")->AsInteger(), 7);
        controle<QCheckBox>(c, "DBCHK_enviaemail")->click();
        EXPECT_TRUE(c.findChild<QToolButton*>(QStringLiteral("btn_LayoutExpedicao"))->isEnabled());
        // PIS/COFINS: acts on the Suframa tab only.
        controle<QCheckBox>(c, "DBCheckBox7")->click();
        // The preferences page is in front, so turning the switch off leaves 1.65 alone. The next
        // click turns it on again, so that the same step can be repeated with the Suframa page in
        // front.
        EXPECT_DOUBLE_EQ(campo(c, "ALIQUOTA_PIS")->AsFloat(), 1.65) << "not on the Suframa tab";
        controle<QCheckBox>(c, "DBCheckBox7")->click();
        parte<tavro::ui::TPageControl>(c, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(c, "tabSuframa"));
        controle<QCheckBox>(c, "DBCheckBox7")->click();
        // The same click as before, now with the Suframa page in front, empties both rates and
        // locks the edit. The fields become null and not 0.
        EXPECT_TRUE(campo(c, "ALIQUOTA_PIS")->IsNull());
        EXPECT_TRUE(campo(c, "ALIQUOTA_COFINS")->IsNull());
        EXPECT_FALSE(controle(c, "DBNumEdit1")->isEnabled());
        // The second switch opens the two rate edits again, yet it doesn't bring the old rates
        // back: they stay null until typed.
        controle<QCheckBox>(c, "DBCheckBox8")->click();
        EXPECT_TRUE(controle(c, "DBNumEdit1")->isEnabled());
        EXPECT_TRUE(controle(c, "DBNumEdit2")->isEnabled());
        EXPECT_TRUE(campo(c, "ALIQUOTA_COFINS")->IsNull());
    }));
}

// Tests the conversion between ticked boxes and stored text on a group without a form or a record.
// The cases run both ways, so the two functions must undo each other for no box, one, several and
// all seven.
TEST_F(ClienteAbasTest, TheWeekdayListKeys)
{
    tavro::ui::TDBCheckGroup grupo;
    grupo.SetItems({"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"});
    struct Caso {
        QList<bool> marcados;
        const char* chaves;
    };
    const Caso casos[] = {
        {{false, false, false, false, false, false, false}, ""},
        {{true, false, false, false, false, false, false}, "1"},
        {{false, true, false, true, false, true, false}, "2,4,6"},
        {{true, true, true, true, true, true, true}, "1,2,3,4,5,6,7"},
    };
    for (const Caso& k : casos) {
        // The key is the box's place counted from 1, in box order, joined by commas without
        // blanks: ticks at places 1, 3 and 5, counted from 0, give "2,4,6". No tick gives an empty
        // text, not a lone comma.
        EXPECT_EQ(grupo.KeysOf(k.marcados), QString::fromLatin1(k.chaves));
        EXPECT_EQ(grupo.StatesOf(QString::fromLatin1(k.chaves)), k.marcados);
    }
    // Reading is more lenient than writing. Blanks around a key are ignored, the order doesn't
    // matter and a key that isn't a number is skipped, so 7 and 1 are ticked and x changes
    // nothing.
    EXPECT_EQ(grupo.StatesOf(QStringLiteral(" 7, 1 ,x")), (QList<bool>{true, false, false, false, false, false, true}));
}

// ---------------------------------------------------------------- crop credit simulator

TEST_F(ClienteAbasTest, TheSimulatorTurnsTheValueIntoCropQuantityHectaresAndKilograms)
{
    // SOJA yields 60 sacks to the hectare and a sack weighs 60 kilograms. MILHO has a yield of 0,
    // which would be a division by zero if the hectares were worked out for it.
    exec(QStringLiteral(
        "INSERT INTO tavro_agr.cultura (id_cultura, codigo_cultura, descricao, codigo_unidade_medida, "
        "media_produtividade_ha, fator_conversao_kg) VALUES (1, 10, 'SOJA', 'SC', 60, 60), (2, 11, 'MILHO', 'SC', 0, 60)"));
    // SOJA has two quotes a year apart, so the base date decides which one counts. MILHO has one,
    // at 50.
    exec(
        QStringLiteral("INSERT INTO tavro_agr.cultura_cotacao VALUES (1, DATE '2024-01-01', 100), (1, DATE '2025-01-01', 125), "
                       "(2, DATE '2024-01-01', 50)"));
    TForm* tela = CriaTela(QStringLiteral("TF_Simulador_Credito"), nullptr);
    auto* s = dynamic_cast<TF_Simulador_Credito*>(tela);
    // The simulator is made by its registered name and without an owner, so this test frees it at
    // the end. An ASSERT fits, because the lines below use the pointer.
    ASSERT_NE(s, nullptr);
    // valor goes both ways: the caller sets it before ShowModal, the dialog shows it, and on OK
    // the dialog writes the edited value back.
    s->valor = 10000;
    dialogs.expectForm(QStringLiteral("Simulador de Crédito"), [&](TForm&) {
        EXPECT_DOUBLE_EQ(s->edValor->Value(), 10000);
        EXPECT_EQ(s->edDataBase->date(), GetDataServidor().date());
        EXPECT_EQ(s->lbCultura->text(), QStringLiteral("-"));
        struct Caso {
            const char* cultura;
            QDate base;
            const char* nome;
            double quantidade, hectares, quilos;
        };
        // Quantity is value over quote, hectares are quantity over yield, kilograms are quantity
        // times 60. At the quote of 125: 10000 / 125 = 80, 80 / 60 = 1.33 shown as 1, and 80 * 60
        // = 4800. MILHO gives 10000 / 50 = 200 and 12000 kilograms. Without a crop or a quote the
        // three results are 0, so nothing is left from the case before.
        const Caso casos[] = {
            {"10", GetDataServidor().date(), "SOJA", 80, 1, 4800},  // the latest quote
            {"10", QDate(2024, 6, 1), "SOJA", 100, 2, 6000},        // the quote of the base date; 100/60 rounds to 2
            {"11", QDate(2024, 6, 1), "MILHO", 200, 0, 12000},      // no productivity: no hectares
            {"99", QDate(2024, 6, 1), "", 0, 0, 0},                 // not registered
            {"10", QDate(2023, 6, 1), "SOJA", 0, 0, 0},             // no quote yet
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(k.cultura) + " " + k.base.toString().toStdString());
            // The date is set before the crop's exit runs, because that exit calculates with both.
            // Setting a text or a date from code doesn't leave the edit, so the exit handler is
            // called by hand.
            s->edDataBase->setDate(k.base);
            s->edCultura->setText(QString::fromLatin1(k.cultura));
            s->edCulturaExit(nullptr);
            EXPECT_EQ(s->lbCultura->text(), QString::fromLatin1(k.nome));
            EXPECT_DOUBLE_EQ(s->edQuantidade->Value(), k.quantidade);
            EXPECT_DOUBLE_EQ(s->edQuantidadeHA->Value(), k.hectares);
            EXPECT_DOUBLE_EQ(s->edQuantidadeKG->Value(), k.quilos);
        }
        // The date's exit recalculates; a typed quantity converts; the value alone recalculates nothing.
        s->edCultura->setText(QStringLiteral("10"));
        s->edDataBase->setDate(QDate(2024, 6, 1));
        s->edDataBaseExit(nullptr);
        // The loop ended on a date with no quote and a quantity of 0. Moving the date to June 2024
        // and leaving the date edit is enough to get 10000 / 100 = 100.
        EXPECT_DOUBLE_EQ(s->edQuantidade->Value(), 100);
        EXPECT_EQ(s->lbUnidade->text(), QStringLiteral("SC"));
        // A typed quantity replaces the calculated one, and just the two figures that follow from
        // it change: 300 / 60 = 5 hectares and 300 * 60 = 18000 kilograms.
        s->edQuantidade->SetValue(300);
        s->edQuantidadeExit(nullptr);
        EXPECT_DOUBLE_EQ(s->edQuantidadeHA->Value(), 5);
        EXPECT_DOUBLE_EQ(s->edQuantidadeKG->Value(), 18000);
        s->edValor->SetValue(2500);
        // The value is now 2500 but no exit has run, so the typed 300 stands. The new value shows
        // its effect in the next calculation.
        EXPECT_DOUBLE_EQ(s->edQuantidade->Value(), 300);
        // F3 opens the crop lookup; the picked crop is written and left.
        escolhe(QStringLiteral("11"));
        int f3 = Qt::Key_F3;
        s->edCulturaKeyDown(nullptr, f3, {});
        EXPECT_EQ(s->edCultura->text(), QStringLiteral("11"));
        EXPECT_EQ(s->lbCultura->text(), QStringLiteral("MILHO"));
        // Picking MILHO leaves the crop edit, which calculates with the value changed above: 2500
        // / 50 = 50. The base date is still June 2024.
        EXPECT_DOUBLE_EQ(s->edQuantidade->Value(), 50);
        s->B_OK->click();
    });
    EXPECT_EQ(s->ShowModal(), tavro::ui::mrOk);
    // OK hands the edited value back to the caller, not the 10000 it came with.
    EXPECT_DOUBLE_EQ(s->valor, 2500);
    // Cancelled: the caller's value stays.
    s->valor = 700;
    // The same form is shown a second time. Typing 900 and cancelling must leave valor at the 700
    // the caller set, so the value is written back on OK and not while typing.
    dialogs.expectForm(QStringLiteral("Simulador de Crédito"), [&](TForm&) {
        s->edValor->SetValue(900);
        s->B_Cancela->click();
    });
    s->ShowModal();
    EXPECT_DOUBLE_EQ(s->valor, 700);
    tela->Free();
}

// ---------------------------------------------------------------- the list dialogs

// Answers the next generation-1 lookup with the row whose column coluna (0-based) is chave.
void escolhe1(tavro::ui::ScriptedDialogs& dialogs, const QString& chave, int coluna)
{
    // Works like escolhe for the older lookup form. The column is a parameter because the code
    // needn't stand first there: the callers below pass 1, the second column. As in escolhe, the
    // cursor rests on the match and OK is pressed even when the key is missing, so the modal form
    // always ends.
    dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [chave, coluna](TForm& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        bool achou = false;
        for (p.Query->First(); !p.Query->Eof() && !achou;)
            if (p.Query->Fields(coluna)->AsString() == chave)
                achou = true;
            else
                p.Query->Next();
        EXPECT_TRUE(achou) << chave.toStdString();
        p.B_OK->click();
    });
}

// A billing instruction is typed in a dialog that asks on closing instead of having the clerk save
// first. The test goes through the three answers and checks that just the row answered with Yes is
// stored.
TEST_F(ClienteAbasTest, BillingInstructionsThroughTheirDialogWithTheCloseQuestion)
{
    cliente(340);
    // The complement type decides whether the complement can be typed: 'V' locks it and 'T' opens
    // it. Both kinds are needed to see the edit change state.
    exec(
        QStringLiteral("INSERT INTO tavro_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, tipo_complemento) VALUES "
                       "(5, 'PROTESTAR', 'V'), (6, 'JUROS AO DIA', 'T')"));
    database->Commit();
    ASSERT_TRUE(abreCliente(340, [&](TF_Entidade2_Cliente& c) {
        dialogs.expectForm(QStringLiteral("Itens das Instruções de Cobrança"), [&](TForm& f) {
            auto* codigo = f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEdit1"));
            auto* complemento = f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEdit2"));
            // F3 opens the lookup; the picked instruction brings its text, and "V" takes no complement.
            escolhe1(dialogs, QStringLiteral("5"), 1);
            QTest::keyClick(codigo, Qt::Key_F3);
            EXPECT_EQ(
                Acesso<TF_Entidade2_Cliente>::InstrucoesCobranca(c).Query->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                QStringLiteral("PROTESTAR"));
            EXPECT_FALSE(complemento->isEnabled());
            // The code is put into the record and the edit's exit is run by hand, which is the
            // step that looks the instruction up. Going from 5 to 6 has to open the complement
            // that 5 had locked.
            Acesso<TF_Entidade2_Cliente>::InstrucoesCobranca(c)
                .Query->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"))
                ->SetAsFloat(6);
            codigo->OnExit(codigo);
            EXPECT_TRUE(complemento->isEnabled());
            Acesso<TF_Entidade2_Cliente>::InstrucoesCobranca(c)
                .Query->FieldByName(QStringLiteral("COMPLEMENTO"))
                ->SetAsString(QStringLiteral("2% A.M."));
            // Closing asks: Cancel stays, Yes saves and closes.
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::Cancel);
            f.Close();
            // After Cancel the same dialog is still up with its row, so the second Close asks
            // again. Yes then stores instruction 6 with its complement.
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(dialogs.last().caption, QStringLiteral("Mensagem"));
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::Yes);
            f.Close();
        });
        Acesso<TF_Entidade2_Cliente>::InstrucoesCobranca(c).Adiciona->click();
        EXPECT_EQ(value(QStringLiteral("SELECT complemento FROM tavro_fin.instrucao_cliente WHERE codigo_cliente = 340 "
                                       "AND codigo_instrucao_cobranca = 6"))
                      .toString(),
                  QStringLiteral("2% A.M."));
        // No leaves without saving.
        dialogs.expectForm(QStringLiteral("Itens das Instruções de Cobrança"), [&](TForm& f) {
            // A second row is begun and left with No. The count of 1 below shows that instruction
            // 5 never reached the table.
            Acesso<TF_Entidade2_Cliente>::InstrucoesCobranca(c)
                .Query->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"))
                ->SetAsFloat(5);
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
            f.Close();
        });
        Acesso<TF_Entidade2_Cliente>::InstrucoesCobranca(c).Adiciona->click();
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.instrucao_cliente WHERE codigo_cliente = 340")).toInt(),
                  1);
    }));
    // The role panel's commit after the screen closes must hold the same single row.
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_fin.instrucao_cliente WHERE codigo_cliente = 340")).toInt(),
              1);
}

// The clerk types a billing kind by its id; the description and the payment type beside it are
// worked out when the edit is left, and they aren't typed.
TEST_F(ClienteAbasTest, ABillingKindThroughItsDialog)
{
    cliente(341);
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.especie_cobranca (codigo_especie_cobranca, id_especie_cobranca, descricao, tipo) VALUES "
        "(3, 3, 'BOLETO', 'CO'), (4, 4, 'DINHEIRO', NULL)"));
    database->Commit();
    ASSERT_TRUE(abreCliente(341, [&](TF_Entidade2_Cliente& c) {
        // The blank at the end belongs to the form's title. The dialog test with emptied codes
        // further down uses the same text.
        dialogs.expectForm(QStringLiteral("Detalhes Espécie Cobrança "), [&](TForm& f) {
            auto* codigo = f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEdit1"));
            struct Caso {
                int especie;
                const char* descricao;
                const char* tipo;
            };
            // Kind 4 has no type and reads "À Vista"; 3 has 'CO' and reads "Cobrança". The unknown
            // 9 stands between them so that its empty texts must replace those of 4. The
            // registered 3 comes last because the row is saved as the loop leaves it.
            for (const Caso& k : {Caso{4, "DINHEIRO", "À Vista"}, Caso{9, "", ""}, Caso{3, "BOLETO", "Cobrança"}}) {
                Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c)
                    .Query->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
                    ->SetAsFloat(k.especie);
                codigo->OnExit(codigo);
                EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c)
                              .Query->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))
                              ->AsString(),
                          QString::fromUtf8(k.descricao));
                EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c)
                              .Query->FieldByName(QStringLiteral("TIPO_COBRANCA"))
                              ->AsString(),
                          QString::fromUtf8(k.tipo));
            }
            // Ticks the default mark, which the query after the dialog finds stored as 1.
            f.findChild<QCheckBox*>(QStringLiteral("DBCheckBox1"))->click();
            static_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Adiciona->click();
        EXPECT_EQ(value(QStringLiteral("SELECT padrao FROM tavro_fin.especie_cobranca_cliente WHERE codigo_cliente = 341 "
                                       "AND id_especie_cobranca = 3"))
                      .toInt(),
                  1);
    }));
}

// A refused pair must cost neither the row being typed nor the customer's unsaved data. The
// customer holds family 1 with group 2; the dialog first tries the same pair and then family 1
// with group 3.
TEST_F(ClienteAbasTest, FamilyAndGroupTwiceIsRefusedAndKeepsTheCustomersPendingWork)
{
    cliente(342);
    exec(QStringLiteral("INSERT INTO tavro_mat.familia VALUES (1, 'BOVINOS'), (2, 'SUINOS')"));
    exec(QStringLiteral("INSERT INTO tavro_mat.grupo VALUES (1, 2, 'CORTES'), (1, 3, 'MIUDOS'), (2, 4, 'PERNIL')"));
    exec(QStringLiteral("INSERT INTO tavro_fin.grupo_cliente VALUES (342, 1, 2)"));
    database->Commit();
    ASSERT_TRUE(abreCliente(342, [&](TF_Entidade2_Cliente& c) {
        // Left unsaved on purpose. It has to survive both the refusal and the successful save in
        // the dialog, and the last check reads it as committed.
        campo(c, "CONTATO")->SetAsString(QStringLiteral("PENDENTE"));
        dialogs.expectForm(QStringLiteral("Família/Grupo"), [&](TForm& f) {
            auto& d = static_cast<TF_DetailGrid2&>(f);
            auto* grupoCodigo = f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEdit2"));
            // The group lookup needs a family.
            dialogs.expect(QStringLiteral("O código da família não é válido."), Button::OK);
            f.findChild<QToolButton*>(QStringLiteral("SpeedButton2"))->click();
            // The message about the missing family ends that search and nothing else: the dialog
            // can still be saved.
            EXPECT_TRUE(d.B_Grava->isEnabled());
            // Both picks go by the second column, where the code stands. The family comes first
            // because the group lookup depends on it.
            escolhe1(dialogs, QStringLiteral("1"), 1);
            f.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
            escolhe1(dialogs, QStringLiteral("2"), 1);
            QTest::keyClick(grupoCodigo, Qt::Key_F3);
            // The dialog writes through a query of its own, found by name inside the form, and not
            // through the list's query. That's why the list is checked separately once the dialog
            // has closed.
            auto* q = f.findChild<TQuery*>(QStringLiteral("qryGrupoCliente"));
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO_FAMILIA"))->AsString(), QStringLiteral("BOVINOS"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO_GRUPO"))->AsString(), QStringLiteral("CORTES"));
            // The pair the customer has: refused by name, the row stays editable.
            dialogs.expect(QStringLiteral("Esta família e este grupo já estão cadastrados."), Button::OK);
            d.B_Grava->click();
            // The refusal must leave the row in insert or edit. The next lines change just the
            // group and save the same row, which wouldn't work on a row already thrown away.
            EXPECT_TRUE(f.isVisible());
            EXPECT_NE(q->State(), dsBrowse);
            q->FieldByName(QStringLiteral("CODIGO_GRUPO"))->SetAsFloat(3);
            grupoCodigo->OnExit(grupoCodigo);
            EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO_GRUPO"))->AsString(), QStringLiteral("MIUDOS"));
            d.B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::FamiliasGrupos(c).Adiciona->click();
        // The list has to read its rows again after the dialog, since the new pair was written by
        // another query.
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::FamiliasGrupos(c).Query->RecordCount(), 2);
    }));
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_fin.grupo_cliente WHERE codigo_cliente = 342")).toInt(), 2);
    EXPECT_EQ(committed(QStringLiteral("SELECT contato FROM tavro_fin.cliente WHERE codigo_cliente = 342")).toString(),
              QStringLiteral("PENDENTE"));
}

// The number is checked when its edit is left, and this depends on the setting validar_cnpj_cpf.
// controla_dependente is set along with it for the dependants' list.
TEST_F(ClienteAbasTest, ADependantsCpfIsVerifiedWhenTheInstallationAsks)
{
    cliente(343);
    config(QStringLiteral("controla_dependente"), QStringLiteral("1"));
    config(QStringLiteral("validar_cnpj_cpf"), 1);
    database->Commit();
    ASSERT_TRUE(abreCliente(343, [&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        dialogs.expectForm(QStringLiteral("Detalhe Dependentes"), [&](TForm& f) {
            auto* cpf = f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEdit3"));
            Acesso<TF_Entidade2_Cliente>::Dependentes(c)
                .Query->FieldByName(QStringLiteral("NOME"))
                ->SetAsString(QStringLiteral("FILHA"));
            struct Caso {
                const char* cpf;
                bool valido;
            };
            // 111.111.111-11 has check digits that add up, since both come out as 1, so it has to
            // be refused for its repeated digits. 529.982.247-26 differs from the valid number
            // just in the last digit. 12345 is too short, and an empty number is allowed.
            for (const Caso& k : {Caso{"111.111.111-11", false}, Caso{"529.982.247-26", false}, Caso{"12345", false},
                                  Caso{"529.982.247-25", true}, Caso{"", true}}) {
                SCOPED_TRACE(k.cpf);
                // The text goes into the edit and the exit is run by hand. A number expected to be
                // valid queues no message, so a wrong refusal would show up as a box nobody
                // expected.
                cpf->setText(QString::fromLatin1(k.cpf));
                if (!k.valido)
                    dialogs.expect(QStringLiteral("CPF inválido !"), Button::OK);
                cpf->OnExit(cpf);
            }
            // The number to be stored is set in the row without punctuation, as it's compared
            // after the save.
            Acesso<TF_Entidade2_Cliente>::Dependentes(c)
                .Query->FieldByName(QStringLiteral("CPF"))
                ->SetAsString(QStringLiteral("52998224725"));
            static_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::Dependentes(c).Adiciona->click();
        EXPECT_EQ(value(QStringLiteral("SELECT cpf FROM tavro_fin.dependentes WHERE codigo_cliente = 343")).toString(),
                  QStringLiteral("52998224725"));
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Dependentes(c).Query->RecordCount(), 1) << "read again on close";
    }));
}

// The dependant dialog left with the name still in its focused edit (not yet in the row) asks
// first: "Sim" stores the name, "Não" drops it.
TEST_F(ClienteAbasTest, ADependantLeftWithTheNameStillInItsEditAsksFirst)
{
    // The cases differ in three ways: a new or a stored dependant, the Sair button or the window's
    // close, and Yes or No. The name stays in the focused edit, so the dialog must notice text
    // that hasn't reached the record yet.
    cliente(344);
    config(QStringLiteral("controla_dependente"), QStringLiteral("1"));
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.dependentes (sequencial_dependentes, codigo_cliente, nome, inativo, sexo, grau_parentesco) "
        "VALUES (100, 344, 'ANTIGO', 0, 'F', 7)"));
    database->Commit();
    struct Caso {
        const char* nome;
        bool novo;  // "Adiciona", else "Modifica" of the stored one
        bool sair;  // "Sair", else the window's close
        Button resposta;
        const char* digitado;
    };
    // The cases share one list, so their effects add up. The stored dependant is left with No
    // first and then with Yes, and it still has to be found by its key 100 the second time.
    const Caso casos[] = {
        {"a new dependant, the window's close, Sim", true, false, Button::Yes, "FILHA"},
        {"a new dependant, the window's close, Nao", true, false, Button::No, "FILHO"},
        {"a new dependant, Sair, Sim", true, true, Button::Yes, "NETA"},
        {"a new dependant, Sair, Nao", true, true, Button::No, "NETO"},
        {"the stored dependant, the window's close, Nao", false, false, Button::No, "SOBRINHA"},
        {"the stored dependant, the window's close, Sim", false, false, Button::Yes, "CONJUGE"},
    };
    const QString pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    ASSERT_TRUE(abreCliente(344, [&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        auto& lista = Acesso<TF_Entidade2_Cliente>::Dependentes(c);
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            dialogs.expectForm(QStringLiteral("Detalhe Dependentes"), [&](TForm& f) {
                auto* nome = f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEdit1"));
                // Focus is needed for the typed keys to count as an edit in progress, and
                // selecting the old text makes the new name replace it. Nothing leaves the edit
                // afterwards, so its exit handler hasn't passed the name on when the dialog is
                // closed.
                nome->setFocus();
                nome->selectAll();
                QTest::keyClicks(nome, QString::fromLatin1(k.digitado));
                dialogs.expect(pergunta, k.resposta);
                // Two ways out that must ask the same question: the dialog's own button and the
                // close of the window.
                if (k.sair)
                    static_cast<TF_DetailGrid2&>(f).B_Sair->click();
                else
                    f.close();
                // Checked while still inside the dialog, so a question that came too late or not
                // at all is noticed at the case it belongs to. Both Yes and No must close the
                // form.
                EXPECT_TRUE(dialogs.verify());
                EXPECT_FALSE(f.isVisible());
            });
            if (k.novo) {
                lista.Adiciona->click();
            } else {
                // Found by key and not by name, because the last case renames this very row.
                ASSERT_TRUE(lista.Query->Locate(QStringLiteral("SEQUENCIAL_DEPENDENTES"), 100));
                lista.Modifica->click();
            }
            EXPECT_TRUE(dialogs.verify());
            // Read as committed while the customer screen is still open. A Yes must give exactly
            // one row with the typed name and a No must give none, which also rules out a name
            // stored twice.
            EXPECT_EQ(
                committed(QStringLiteral("SELECT count(*) FROM tavro_fin.dependentes WHERE nome = '%1'").arg(k.digitado)).toInt(),
                k.resposta == Button::Yes ? 1 : 0);
        }
    }));
    // FILHO and NETO were answered with No and are missing. CONJUGE is the stored dependant
    // renamed, and it comes last because its key 100 is higher than the keys drawn for the two new
    // ones.
    EXPECT_EQ(committed(QStringLiteral("SELECT string_agg(nome, ',' ORDER BY sequencial_dependentes) FROM tavro_fin.dependentes "
                                       "WHERE codigo_cliente = 344"))
                  .toString()
                  .toStdString(),
              "FILHA,NETA,CONJUGE");
}

// A list of the customer as the screen keeps it: a cached query with its statements.
struct Lista {
    // Stands in for a list of the customer screen, so that a dialog can be tested on a query
    // without opening that screen. The query and its write statements live together in one object.
    TQuery q;
    TUpdateSQL u;
    Lista(const QString& select, const QString& insert, const QString& modify)
    {
        // The connection, the select and the write statements are set first and the query is
        // opened last. With cached updates a post stays in memory until it is applied through the
        // statements, where :NAME takes the row's value and :OLD_NAME the value it was read with.
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(select);
        q.SetCachedUpdates(true);
        u.InsertSQL().SetText(insert);
        u.ModifySQL().SetText(modify);
        q.SetUpdateObject(&u);
        q.Open();
    }
};

// Three dialogs are shown on queries built by the test instead of on the customer screen. Each
// gets its own Lista, and the dialog is freed when its part is over.
TEST_F(ClienteAbasTest, OwnersSupplierInformationAndOrderCategoriesDialogs)
{
    cliente(344);
    exec(
        QStringLiteral("INSERT INTO tavro_fin.tipo_informacao (id_tipo_informacao, descricao, restricao_valor) VALUES "
                       "(1, 'PRAZO', 0), (2, 'CLASSE', 1)"));
    // Type 2 is restricted to the values stored here, A and B. Type 1 isn't restricted and has no
    // values of its own, so it accepts whatever is typed.
    exec(
        QStringLiteral("INSERT INTO tavro_fin.tipo_informacao_valor (id_tipo_informacao, valor, descricao) VALUES "
                       "(2, 'A', 'CLASSE A'), (2, 'B', 'CLASSE B')"));
    exec(QStringLiteral(
        "INSERT INTO tavro_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) VALUES (77, 344, 'FORNECEDOR SETE')"));
    exec(QStringLiteral("UPDATE tavro_ven.categoria_pedido SET ativa = 1"));
    // Each category is there for a reason: 901 is active and free, 902 is inactive, and 903 is
    // active but linked to the customer by the insert below. Just 901 may be offered.
    exec(QStringLiteral(
        "INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, sequencial_categoria_pedido, descricao, ativa) VALUES "
        "(901, 901, 'VENDA ATACADO', 1), (902, 902, 'VENDA ANTIGA', 0), (903, 903, 'BONIFICACAO', 1)"));
    exec(
        QStringLiteral("INSERT INTO tavro_ven.categoria_pedido_cliente (id_categoria_pedido_cliente, codigo_cliente, "
                       "sequencial_categoria_pedido, \"DEFAULT\") VALUES (1, 344, 903, 0)"));

    // The owner's last percentage typed.
    Lista donos(
        QStringLiteral("SELECT * FROM tavro_fin.cliente_proprietario WHERE codigo_cliente = 344"),
        QStringLiteral(
            "INSERT INTO tavro_fin.cliente_proprietario (id_cliente_proprietario, codigo_cliente, nome, cpf, percentual) "
            "VALUES (:ID_CLIENTE_PROPRIETARIO, :CODIGO_CLIENTE, :NOME, :CPF, :PERCENTUAL)"),
        QStringLiteral(
            "UPDATE tavro_fin.cliente_proprietario SET percentual = :PERCENTUAL WHERE id_cliente_proprietario = :OLD_ID_CLIENTE_PROPRIETARIO"));
    // Does the part of the customer screen here: a new row needs its key and its customer before
    // it can be written, and the dialog doesn't fill them.
    donos.q.AfterInsert = [](TDataSet* d) {
        d->FieldByName(QStringLiteral("ID_CLIENTE_PROPRIETARIO"))->SetAsFloat(1);
        d->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(344);
    };
    auto* dono =
        static_cast<TF_Entidade2_Cliente_Proprietario*>(CriaTela(QStringLiteral("TF_Entidade2_Cliente_Proprietario"), nullptr));
    dialogs.expectForm(QStringLiteral("Cliente Proprietário"), [&](TForm&) {
        // Fourteen characters hold a CPF with its punctuation, as in 529.982.247-25: eleven
        // digits, two points and a hyphen.
        EXPECT_EQ(dono->findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEdit4"))->maxLength(), 14);
        donos.q.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("SOCIO"));
        donos.q.FieldByName(QStringLiteral("PERCENTUAL"))->SetAsFloat(60);
        // Leaving the percentage edit is what copies the number into the dialog's percentual
        // member, so the exit is run before saving. The checks below read it once as a member and
        // once as a Qt property.
        dono->DBEdit3->OnExit(dono->DBEdit3);
        dono->B_Grava->click();
    });
    // Inserts a row in the query it is given and shows the dialog on it, returning once the dialog
    // has closed. The form expected above must already be queued by then.
    dono->NovoRegistro(&donos.q);
    EXPECT_DOUBLE_EQ(dono->percentual, 60);
    EXPECT_DOUBLE_EQ(dono->property("percentual").toDouble(), 60) << "as the owners' list reads it";
    EXPECT_EQ(value(QStringLiteral("SELECT percentual FROM tavro_fin.cliente_proprietario WHERE codigo_cliente = 344")).toInt(),
              60);
    dono->Free();

    // Supplier information: a restricted type takes only its own values; supplier and type are
    // chosen only for a new row.
    Lista infos(
        QStringLiteral(
            "SELECT CF.*, F.RAZAO_SOCIAL, TI.DESCRICAO, TV.DESCRICAO DESCRICAO_VALOR FROM tavro_fin.cliente_fornecedor CF "
            "LEFT JOIN tavro_mat.fornecedor F ON F.codigo_fornecedor = CF.codigo_fornecedor "
            "LEFT JOIN tavro_fin.tipo_informacao TI ON TI.id_tipo_informacao = CF.id_tipo_informacao "
            "LEFT JOIN tavro_fin.tipo_informacao_valor TV ON TV.id_tipo_informacao = CF.id_tipo_informacao "
            "AND TV.valor = CF.valor WHERE CF.codigo_cliente = 344"),
        QStringLiteral("INSERT INTO tavro_fin.cliente_fornecedor (id_cliente_fornecedor, codigo_cliente, codigo_fornecedor, "
                       "id_tipo_informacao, valor) VALUES (1, 344, :CODIGO_FORNECEDOR, :ID_TIPO_INFORMACAO, :VALOR)"),
        QStringLiteral("UPDATE tavro_fin.cliente_fornecedor SET valor = :VALOR WHERE codigo_fornecedor = :OLD_CODIGO_FORNECEDOR "
                       "AND id_tipo_informacao = :OLD_ID_TIPO_INFORMACAO AND codigo_cliente = 344"));
    // The form is made by name and used through its base type; the edits are found by object name
    // inside the callback.
    auto* info = dynamic_cast<TF_DetailGrid2*>(CriaTela(QStringLiteral("TF_Entidade2_Cliente_Informacao"), nullptr));
    dialogs.expectForm(QStringLiteral("Cliente Informações"), [&](TForm& f) {
        auto edit = [&](const char* n) { return f.findChild<tavro::ui::TDBEdit*>(QString::fromLatin1(n)); };
        // On a new row the supplier and the type can be chosen. The second opening further down,
        // on the stored row, expects them locked.
        EXPECT_TRUE(edit("DBEdit1")->isEnabled());
        infos.q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(77);
        edit("DBEdit1")->OnExit(edit("DBEdit1"));
        EXPECT_EQ(infos.q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(), QStringLiteral("FORNECEDOR SETE"));
        struct Caso {
            int tipo;
            const char* valor;
            bool aceito;
            const char* descricao;
        };
        // A typed value with a quote or "--" stays a value.
        for (const Caso& k : {Caso{2, "Z", false, ""}, Caso{2, "B' OR '1'='1", false, ""}, Caso{2, "B'--", false, ""},
                              Caso{1, "Z", true, ""}, Caso{2, "B", true, "CLASSE B"}}) {
            // With type 2 a value has to match one of its stored values exactly, so Z is refused.
            // Type 1 accepts the same Z and shows no description. The last case, type 2 with B, is
            // the valid pair that the dialog then saves, so a new case belongs before it.
            SCOPED_TRACE(k.valor);
            infos.q.FieldByName(QStringLiteral("ID_TIPO_INFORMACAO"))->SetAsFloat(k.tipo);
            edit("DBEdit2")->OnExit(edit("DBEdit2"));
            infos.q.FieldByName(QStringLiteral("VALOR"))->SetAsString(QString::fromLatin1(k.valor));
            if (!k.aceito)
                dialogs.expect(QStringLiteral("Valor inválido para este tipo de informação !"), Button::OK);
            // Leaving the value edit runs the check. A refusal ends the handler, which roda
            // reports as false, and the value's description has to be empty then, also when an
            // earlier case had filled it.
            EXPECT_EQ(roda([&] { edit("DBEdit3")->OnExit(edit("DBEdit3")); }), k.aceito);
            EXPECT_EQ(infos.q.FieldByName(QStringLiteral("DESCRICAO_VALOR"))->AsString(), QString::fromLatin1(k.descricao));
        }
        EXPECT_EQ(infos.q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("CLASSE"));
        static_cast<TF_DetailGrid2&>(f).B_Grava->click();
    });
    info->NovoRegistro(&infos.q);
    EXPECT_EQ(value(QStringLiteral("SELECT valor FROM tavro_fin.cliente_fornecedor WHERE codigo_cliente = 344")).toString(),
              QStringLiteral("B"));
    // Opened again so that the row comes back from the database with the joined names, as the
    // customer's list would show it.
    infos.q.Close();
    infos.q.Open();
    dialogs.expectForm(QStringLiteral("Cliente Informações"), [&](TForm& f) {
        // Supplier and type identify the stored row: the update statement above finds it by their
        // old values and writes just the value. So these two are locked and the value stays open.
        EXPECT_FALSE(f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEdit1"))->isEnabled());
        EXPECT_FALSE(f.findChild<QToolButton*>(QStringLiteral("SpeedButton3"))->isEnabled()) << "the type's search";
        EXPECT_TRUE(f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEdit3"))->isEnabled());
        f.Close();
    });
    info->AlteraRegistro(&infos.q);
    info->Free();

    // Order categories: only active ones the customer lacks are offered; an inactive one typed
    // shows no description.
    Lista categorias(
        QStringLiteral("SELECT CPC.CODIGO_CLIENTE, CPC.SEQUENCIAL_CATEGORIA_PEDIDO, CPC.\"DEFAULT\", CP.DESCRICAO "
                       "FROM tavro_ven.categoria_pedido_cliente CPC JOIN tavro_ven.categoria_pedido CP "
                       "ON CP.sequencial_categoria_pedido = CPC.sequencial_categoria_pedido WHERE CPC.codigo_cliente = 344"),
        QString(), QString());
    // This list has no update object with statements; its insert runs through an installed writer.
    // The parameter names in the statement are the writer's own and are tied to the fields in
    // campos.
    TEscritaLista escrita;
    escrita.insert = QStringLiteral(
        "INSERT INTO tavro_ven.categoria_pedido_cliente (id_categoria_pedido_cliente, codigo_cliente, "
        "sequencial_categoria_pedido, \"DEFAULT\") VALUES (2, 344, :CATEGORIA, :PADRAO)");
    // Pairs a parameter with the field it takes its value from. The field DEFAULT is an SQL
    // keyword, so the statement quotes the column and calls the parameter PADRAO.
    escrita.campos = {{QStringLiteral("CATEGORIA"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")},
                      {QStringLiteral("PADRAO"), QStringLiteral("DEFAULT")}};
    // Installed before NovoRegistro, so that the dialog's save finds the writer on the query.
    escrita.Instala(&categorias.q);
    categorias.q.AfterInsert = [](TDataSet* d) { d->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(344); };
    auto* categ = dynamic_cast<TF_DetailGrid5*>(CriaTela(QStringLiteral("TF_Entidade2_ClienteCateg"), nullptr));
    dialogs.expectForm(QStringLiteral("Categorias do Cliente"), [&](TForm& f) {
        auto* codigo = f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("dbCodigoCategoria"));
        // 902 exists but is inactive, so typing it gives no description. Picking 901 afterwards
        // has to replace it in the same row.
        categorias.q.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetAsFloat(902);
        codigo->OnExit(codigo);
        EXPECT_TRUE(categorias.q.FieldByName(QStringLiteral("DESCRICAO"))->IsNull()) << "inactive";
        escolhe(QStringLiteral("901"), [](TF_PesquisaGlobal5& p) {
            // 902 is left out as inactive and 903 as already linked. The two failed searches don't
            // matter for the pick, since escolhe starts again at the first row.
            for (const char* fora : {"902", "903"})
                EXPECT_FALSE(p.Query->Locate(QStringLiteral("Código"), QString::fromLatin1(fora))) << fora;
        });
        QTest::keyClick(codigo, Qt::Key_F3);
        EXPECT_EQ(categorias.q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("VENDA ATACADO"));
        f.findChild<QCheckBox*>(QStringLiteral("dbPadrao"))->click();
        static_cast<TF_DetailGrid5&>(f).B_Grava->click();
    });
    categ->NovoRegistro(&categorias.q);
    EXPECT_EQ(value(QStringLiteral("SELECT \"DEFAULT\" FROM tavro_ven.categoria_pedido_cliente WHERE codigo_cliente = 344 "
                                   "AND sequencial_categoria_pedido = 901"))
                  .toInt(),
              1);
    categ->Free();
}

// The coded fields of the customer's dialogs and of its ledger account, each code emptied and its
// edit left: a description looked up by the code empties, one written only for a code stays.
TEST_F(ClienteAbasTest, TheDialogsCodedFieldsEmptied)
{
    using campostest::EsvaziaTodos;
    using campostest::Limpa;
    using campostest::Mantem;
    // A customer with no rows in its lists, so that anything found at the end could come just from
    // these dialogs.
    cliente(345);
    database->Commit();
    ASSERT_TRUE(abreCliente(345, [&](TF_Entidade2_Cliente& c) {
        // Describes one dialog: its title, the button that opens it, the query holding its row,
        // and the edits to empty. A line names the edit, the code field, the description field and
        // whether the description is cleared (Limpa) or kept (Mantem).
        struct Dialogo {
            const char* titulo;
            QToolButton* botao;
            TQuery* query;  // the list's query, its row dropped after (nullptr: the dialog's own)
            std::initializer_list<campostest::TLinhaVazio> linhas;
        };
        const Dialogo dialogos[] = {
            // The instruction's text is looked up by the typed code.
            {"Itens das Instruções de Cobrança",
             Acesso<TF_Entidade2_Cliente>::InstrucoesCobranca(c).Adiciona,
             Acesso<TF_Entidade2_Cliente>::InstrucoesCobranca(c).Query,
             {{"DBEdit1", "CODIGO_INSTRUCAO_COBRANCA", "DESCRICAO", Limpa}}},
            // The species' description and kind take the answers for the row's species.
            {"Detalhes Espécie Cobrança ",
             Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Adiciona,
             Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Query,
             {{"DBEdit1", "ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA", Limpa},
              {"DBEdit1", "ID_ESPECIE_COBRANCA", "TIPO_COBRANCA", Limpa}}},
            // The family's and the group's names only while editing and for a code.
            {"Família/Grupo",
             Acesso<TF_Entidade2_Cliente>::FamiliasGrupos(c).Adiciona,
             nullptr,
             {{"DBEdit1", "CODIGO_FAMILIA", "DESCRICAO_FAMILIA", Mantem},
              {"DBEdit2", "CODIGO_GRUPO", "DESCRICAO_GRUPO", Mantem}}},
            // An empty line code empties the description.
            {"Preferências por Linha de Produto",
             Acesso<TF_Entidade2_Cliente>::Linhas(c).Adiciona,
             Acesso<TF_Entidade2_Cliente>::Linhas(c).Query,
             {{"dbCodigoLinha", "CODIGO_LINHA", "DESCRICAO", Limpa}}},
        };
        // The same steps for each dialog: open it by its button, empty each code and leave its
        // edit, compare the description, and leave without storing.
        for (const Dialogo& d : dialogos) {
            SCOPED_TRACE(d.titulo);
            dialogs.expectForm(QString::fromUtf8(d.titulo), [&](TForm& f) {
                EsvaziaTodos(f, d.linhas);
                // Where the list's own query holds the row, cancelling it leaves nothing to ask
                // about on closing. The family and group dialog keeps its row in a query of its
                // own, so there the closing question is answered with No.
                if (d.query)
                    d.query->Cancel();
                else
                    dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
                f.Close();
            });
            // The callback above runs inside this click. Once it returns, verify confirms that the
            // dialog did come up and that its question, if one was queued, was asked.
            d.botao->click();
            EXPECT_TRUE(dialogs.verify());
        }
        // The ledger account: a null account clears its description.
        EsvaziaTodos(c, {{"DBEdit2", "CONTA", "DESCRICAO_CONTA", Limpa}});
    }));
    // The two lists are added up in one number, so 0 means neither got a row from a dialog that
    // was left without saving.
    EXPECT_EQ(committed(QStringLiteral("SELECT (SELECT count(*) FROM tavro_fin.instrucao_cliente WHERE codigo_cliente = 345) + "
                                       "(SELECT count(*) FROM tavro_fin.grupo_cliente WHERE codigo_cliente = 345)"))
                  .toInt(),
              0);

    // Supplier information: the supplier's name and the type's description looked up by their codes.
    Lista infos(
        QStringLiteral("SELECT CF.*, CAST(NULL AS varchar) RAZAO_SOCIAL, CAST(NULL AS varchar) DESCRICAO, "
                       "CAST(NULL AS varchar) DESCRICAO_VALOR FROM tavro_fin.cliente_fornecedor CF WHERE codigo_cliente = 345"),
        QString(), QString());
    // This dialog is tested on a query of its own. Its select supplies the three description
    // columns as typed nulls, so the dialog finds the fields it writes to without the joined
    // tables.
    auto* info = dynamic_cast<TF_DetailGrid2*>(CriaTela(QStringLiteral("TF_Entidade2_Cliente_Informacao"), nullptr));
    dialogs.expectForm(QStringLiteral("Cliente Informações"), [&](TForm& f) {
        EsvaziaTodos(
            f, {{"DBEdit1", "CODIGO_FORNECEDOR", "RAZAO_SOCIAL", Limpa}, {"DBEdit2", "ID_TIPO_INFORMACAO", "DESCRICAO", Limpa}});
        infos.q.Cancel();
        f.Close();
    });
    // The row is cancelled inside the callback, before the form closes, so no question and no
    // write follow.
    info->NovoRegistro(&infos.q);
    EXPECT_TRUE(dialogs.verify());
    info->Free();
}

// ---------------------------------------------------------------- occurrences and attachments

// A file in dir with the given bytes; its path.
QString arquivo(const QTemporaryDir& dir, const QString& nome, const QByteArray& bytes)
{
    // The file is complete when the function returns, because the QFile is closed as it goes out
    // of scope. It lives in the caller's temporary folder, so the path is good for as long as that
    // object exists.
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return caminho;
}

// Attaching a file to a new occurrence first stores the occurrence and then writes the file to
// that row. The test checks what remains after a cancelled choice, after a binary file and after a
// text file put in its place.
TEST_F(ClienteAbasTest, AnOccurrenceIsStoredBeforeItsFileAndBinaryFilesKeepEveryByte)
{
    cliente(350);
    // Occurrence 1 already names a file, which is enough for its attach button to be off.
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, data, tipo_consulta, "
        "historico, nome_arquivo) VALUES (1, 350, TIMESTAMP '2024-01-01 10:00', 'E', 'COM ARQUIVO', 'laudo.pdf')"));
    database->Commit();
    // The next key is then 61, the row that coluna reads throughout the test.
    exec(QStringLiteral("SELECT setval('tavro_fin.sq_ocorrencia_cliente', 60)"));
    QTemporaryDir dir;
    // The lengths are given because the bytes include NUL; built from the plain literal, the array
    // would end at the first one. The total is 9 + 4 + 5 bytes, and the stored file must match it
    // exactly.
    const QByteArray pdf = QByteArray("%PDF-1.4\n", 9) + QByteArray("\x00\x01\xff\x00", 4) + QByteArray("%%EOF");
    const QString caminhoPdf = arquivo(dir, QStringLiteral("consulta serasa.pdf"), pdf);
    const QString caminhoTxt = arquivo(dir, QStringLiteral("nota.txt"), QByteArray("SEM RESTRIÇÕES"));
    // Reads one column of the new occurrence through the test's session, while the dialog is still
    // open.
    auto coluna = [this](const char* c) {
        return value(QStringLiteral("SELECT %1 FROM tavro_fin.ocorrencia_cliente WHERE sequencial_ocorrencia_cliente = 61")
                         .arg(QString::fromLatin1(c)));
    };
    ASSERT_TRUE(abreCliente(350, [&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        // One that has its file: the attach button is off.
        dialogs.expectForm(QStringLiteral("Detalhes Ocorrência"), [&](TForm& f) {
            // The form is then closed without a change, so no question is expected.
            EXPECT_FALSE(f.findChild<QToolButton*>(QStringLiteral("btnArquivo"))->isEnabled());
            f.Close();
        });
        Acesso<TF_Entidade2_Cliente>::Ocorrencias(c).Modifica->click();
        dialogs.expectForm(QStringLiteral("Detalhes Ocorrência"), [&](TForm& f) {
            auto* anexar = f.findChild<QToolButton*>(QStringLiteral("btnArquivo"));
            EXPECT_TRUE(anexar->isEnabled());
            Acesso<TF_Entidade2_Cliente>::Ocorrencias(c)
                .Query->FieldByName(QStringLiteral("HISTORICO"))
                ->SetAsString(QStringLiteral("CONSULTA"));
            // A cancelled choice: the occurrence is stored, no file.
            dialogs.expectFile(QStringLiteral("Anexar Arquivo"), std::nullopt);
            anexar->click();
            // The row is in the table although no file was chosen and the dialog hasn't been
            // saved. This is the order the test is about: the row exists before there is a file to
            // put in it.
            EXPECT_EQ(coluna("historico").toString(), QStringLiteral("CONSULTA"));
            EXPECT_TRUE(coluna("nome_arquivo").isNull());
            // A PDF with NUL bytes: the bytes as they are, no text copy, the name without its folder.
            dialogs.expectFile(QStringLiteral("Anexar Arquivo"), caminhoPdf);
            anexar->click();
            // arquivo_ocorrencia holds the bytes and arquivo a readable copy, which is left null
            // for a PDF. The name is stored without the folder it came from, and the open row
            // shows it at once.
            EXPECT_EQ(coluna("arquivo_ocorrencia").toByteArray(), pdf);
            EXPECT_TRUE(coluna("arquivo").isNull());
            EXPECT_EQ(coluna("nome_arquivo").toString(), QStringLiteral("consulta serasa.pdf"));
            EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Ocorrencias(c).Query->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString(),
                      QStringLiteral("consulta serasa.pdf"));
            // A text file keeps its text copy too.
            dialogs.expectFile(QStringLiteral("Anexar Arquivo"), caminhoTxt);
            anexar->click();
            // The second file replaces the first in the same row. Its text goes into the text
            // column and its UTF-8 bytes into the binary one, so the accented word has to come
            // through both ways.
            EXPECT_EQ(coluna("arquivo").toString(), QStringLiteral("SEM RESTRIÇÕES"));
            EXPECT_EQ(coluna("arquivo_ocorrencia").toByteArray(), QByteArray("SEM RESTRIÇÕES"));
            static_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::Ocorrencias(c).Adiciona->click();
    }));
    // The last file attached is the one that counts after the commit.
    EXPECT_EQ(committed(QStringLiteral(
                            "SELECT nome_arquivo FROM tavro_fin.ocorrencia_cliente WHERE sequencial_ocorrencia_cliente = 61"))
                  .toString(),
              QStringLiteral("nota.txt"));
}

// Goes through the attachments window: listing, adding, opening and deleting. Opening copies the
// stored bytes to a temporary file under a name derived from the stored one, and the kinds of file
// that may not be opened end in a message.
TEST_F(ClienteAbasTest, AttachmentsAreStoredWithTheirRowAndOpenedOnlyAsSafeFiles)
{
    cliente(351);
    // The stored names carry what the opening has to deal with: folders in front of the name, an
    // extension that is refused, and control characters inside the name. The fourth row belongs to
    // another customer and must not be listed.
    exec(
        QStringLiteral("INSERT INTO tavro_fin.anexo_cliente (id_anexo, codigo_cliente, nome_anexo, anexo, observacao) VALUES "
                       "(1, 351, '../../etc/cron.d/x.pdf', '\\x255044'::bytea, 'PASTAS'), "
                       "(2, 351, 'C:\\Windows\\calc.exe', '\\x4d5a'::bytea, 'EXECUTAVEL'), "
                       "(3, 351, E'rel\\001at\\033orio.txt', 'abc'::bytea, 'CONTROLE'), "
                       "(4, 999, 'outro.txt', 'x'::bytea, 'OUTRO CLIENTE')"));
    database->Commit();
    // The attachment added below gets key 81.
    exec(QStringLiteral("SELECT setval('tavro_fin.sq_anexo_cliente', 80)"));
    QTemporaryDir dir;
    const QString laudo = arquivo(dir, QStringLiteral("laudo.pdf"), QByteArray("%PDF\x00\x01", 6));
    QStringList abertos;
    QByteArray lido;
    // Replaces the program that would be started for a file. It notes the path and reads the
    // content at once, so the test can check both without anything being launched.
    DefineAbridorArquivo([&](const QString& caminho) {
        abertos << caminho;
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        lido = f.readAll();
        return true;
    });
    ASSERT_TRUE(abreCliente(351, [&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        dialogs.expectForm(QStringLiteral("Anexos"), [&](TForm& f) {
            auto& lista = static_cast<TF_Entidade2_Cliente_Anexo&>(f);
            ASSERT_EQ(lista.MainTable->RecordCount(), 3) << "the customer's only";
            // A new attachment: the row is stored (with its key) before the bytes.
            dialogs.expectForm(QStringLiteral("Detalhe Anexo"), [&](TForm& d) {
                auto& detalhe = static_cast<TF_Entidade2_Cliente_Anexo_Detalhe&>(d);
                // The detail form works on the list's own table, so the remark is set there. It's
                // stored together with the file because the attach button writes the row first.
                lista.MainTable->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("LAUDO"));
                dialogs.expectFile(QStringLiteral("Anexar Arquivo"), laudo);
                detalhe.SpeedButton1->click();
                EXPECT_EQ(value(QStringLiteral(
                                    "SELECT observacao || '/' || nome_anexo FROM tavro_fin.anexo_cliente WHERE id_anexo = 81"))
                              .toString(),
                          QStringLiteral("LAUDO/laudo.pdf"));
                // Six bytes with a NUL among them, given with their length so that the comparison
                // doesn't stop short.
                EXPECT_EQ(value(QStringLiteral("SELECT anexo FROM tavro_fin.anexo_cliente WHERE id_anexo = 81")).toByteArray(),
                          QByteArray("%PDF\x00\x01", 6));
                // The user is filled in by the program; the test checks just that it isn't empty,
                // since the name depends on the session.
                EXPECT_FALSE(value(QStringLiteral("SELECT usuario FROM tavro_fin.anexo_cliente WHERE id_anexo = 81"))
                                 .toString()
                                 .isEmpty());
                detalhe.B_Grava->click();
            });
            lista.B_Novo->click();
            ASSERT_EQ(lista.MainTable->RecordCount(), 4);
            // Opening writes into a private folder under a cleaned name; other kinds are refused.
            struct Caso {
                int id;
                const char* nome;
                const char* erro;
            };
            // A null name means that nothing may be opened, and then erro holds the message. Row 1
            // loses its folders and becomes x.pdf. In row 3 the characters 001 and 033 drop out
            // and the rest joins up to relatorio.txt.
            const Caso casos[] = {
                {81, "laudo.pdf", nullptr},
                {1, "x.pdf", nullptr},
                {2, nullptr, "O anexo do tipo \"exe\" não pode ser aberto."},
                {3, "relatorio.txt", nullptr},
            };
            for (const Caso& k : casos) {
                SCOPED_TRACE(k.id);
                // Emptied for each case, so that the size check below counts just this opening.
                abertos.clear();
                ASSERT_TRUE(lista.MainTable->Locate(QStringLiteral("ID_ANEXO"), k.id));
                if (k.erro)
                    dialogs.expect(QString::fromUtf8(k.erro), Button::OK);
                lista.SpeedButton1->click();
                if (!k.nome) {
                    // For the refused kind the opener must not have been called; the checks on the
                    // written file would have nothing to look at.
                    EXPECT_TRUE(abertos.isEmpty());
                    continue;
                }
                ASSERT_EQ(abertos.size(), 1);
                // The file has to lie under the system's temporary folder, carry the cleaned name,
                // and grant neither reading to the group and others nor writing to others.
                const QFileInfo escrito(abertos[0]);
                EXPECT_EQ(escrito.fileName(), QString::fromLatin1(k.nome));
                EXPECT_TRUE(escrito.absoluteFilePath().startsWith(QDir::tempPath())) << abertos[0].toStdString();
                EXPECT_EQ(escrito.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                          QFile::Permissions());
            }
            // lido still holds what the last opened file contained. That was row 3, stored as abc.
            EXPECT_EQ(lido, QByteArray("abc"));
            // Deleted with the question.
            ASSERT_TRUE(lista.MainTable->Locate(QStringLiteral("ID_ANEXO"), 2));
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
            // There were three rows, one was added and one is deleted here, which gives three
            // again, and the same number is committed in the end.
            lista.B_Exclui->click();
            EXPECT_EQ(lista.MainTable->RecordCount(), 3);
            f.Close();
        });
        // Opens the attachments window. The callback queued above runs inside this click.
        parte<QToolButton>(c, "SpeedButton20")->click();
    }));
    // The replacement opener refers to local variables of this test, so it is taken out before
    // they go out of scope.
    DefineAbridorArquivo({});
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_fin.anexo_cliente WHERE codigo_cliente = 351")).toInt(), 3);
}

// ---------------------------------------------------------------- delivery places

class ClienteEntregaTest : public ClienteAbasTest {
protected:
    void SetUp() override
    {
        // The base setup comes first and the reply server after it. The server must be listening
        // before ambiente() is read, because its address goes into the environment.
        ClienteAbasTest::SetUp();
        ASSERT_TRUE(responder.Listen());
        tavro::services::InitializeWS_CEP();
        for (const auto& [nome, valor] : ambiente())
            qputenv(nome, valor);
        // Drops the settings read so far, so that the next reader takes the values just put into
        // the environment.
        tavro::forgetSettingsForTests();
    }
    void TearDown() override
    {
        // The screens are taken down while the service settings still stand. After that the
        // variables are removed and the settings forgotten again, so that later tests don't
        // address a server that no longer exists.
        ClienteAbasTest::TearDown();
        for (const auto& [nome, valor] : ambiente())
            qunsetenv(nome);
        tavro::forgetSettingsForTests();
    }
    std::vector<std::pair<const char*, QByteArray>> ambiente() const
    {
        // Names and values are kept in one place because SetUp sets them and TearDown removes them
        // by the same names. The short receive time-out keeps the case with the silent server from
        // holding up the run.
        return {{"TAVRO_CEP_HOST", responder.BaseUrl().toUtf8()},
                {"TAVRO_CEP_HASH", "HASH-TESTE"},
                {"TAVRO_CEP_INFO", "tavro teste"},
                {"TAVRO_SOAP_RECEIVE_TIMEOUT", "500"}};
    }
    // A customer with one delivery place (code 1) whose entity lives in POMERODE.
    void clienteComLocal(int id, const char* tipo = "F")
    {
        // The entity lives in POMERODE while its place is stored in CURITIBA. The two differ so
        // that a test can tell from the city which of them filled the place.
        cliente(id);
        exec(QStringLiteral(
                 "UPDATE tavro_ven.entidade SET cidade = 'POMERODE', uf = 'SC', tipo_entidade = '%1' WHERE id_entidade = %2")
                 .arg(QString::fromLatin1(tipo))
                 .arg(id));
        // The person type is kept on the entity and on the customer, and both are set alike. "E"
        // makes a foreign customer.
        exec(QStringLiteral("UPDATE tavro_fin.cliente SET tipo_pessoa = '%1' WHERE id_entidade = %2")
                 .arg(QString::fromLatin1(tipo))
                 .arg(id));
        // The place takes the customer's number as its key too, and arg() fills both spots marked
        // %1.
        exec(QStringLiteral(
                 "INSERT INTO tavro_fin.local_entrega (sequencial_local_entrega, codigo_cliente, codigo_local, cep, endereco, "
                 "numero, cidade, uf) VALUES (%1, %1, '1', '80010-000', 'PRAÇA TIRADENTES', '5', 'CURITIBA', 'PR')")
                 .arg(id));
        database->Commit();
    }
    // Edits the customer's place in its dialog; acao runs on the shown dialog, which is left unsaved.
    void editaLocal(int id, const std::function<void(TF_Entidade2_Cliente&, TForm&, tavro::ui::TDBEdit*)>& acao)
    {
        // The dialog is opened through Modifica on the customer's one place, with acao running
        // inside it. The customer's own edit is cancelled first.
        ASSERT_TRUE(abreCliente(id, [&](TF_Entidade2_Cliente& c) {
            parte<TQuery>(c, "qryCliente")->Cancel();
            dialogs.expectForm(QStringLiteral("Local de entrega"), [&](TForm& f) {
                // The postal code's exit is run by the test, not by focus changes offscreen.
                auto* cep = f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("dbeCEP"));
                // Takes the exit handler out of the edit and leaves it empty. Focus changes can
                // then no longer trigger it, which would use up a queued reply or show a box that
                // no test expects. The tests call the saved handler themselves.
                saidaCep = std::exchange(cep->OnExit, {});
                acao(c, f, cep);
                // A pending edit is cancelled so that the close asks nothing. Whatever acao did to
                // the record is thrown away here, and the tests rely on this when they compare the
                // stored place afterwards.
                if (Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Query->State() != dsBrowse)
                    Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Query->Cancel();
                f.Close();
            });
            Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Modifica->click();
        }));
    }
    QString local(int id, const char* coluna)
    {
        // Reads the stored place and not the record in the dialog. Each customer here has one
        // place, so the customer's number is enough to find it.
        return committed(QStringLiteral("SELECT %1 FROM tavro_fin.local_entrega WHERE codigo_cliente = %2")
                             .arg(QString::fromLatin1(coluna))
                             .arg(id))
            .toString();
    }
    // The detail screen checks the entity's own postal code with the service before the role opens.
    void entidadeNoServico()
    {
        // Queued before the customer is opened. Replies are handed out in the order they were
        // queued, so without this one the detail screen's own request would take the first reply
        // meant for a test case.
        responder.Enqueue(
            tavro::test::respostaCep("ConsultaCep", {{"89010025", "RUA XV DE NOVEMBRO", "CENTRO", "BLUMENAU", "SC"}}));
    }
    tavro::test::HttpResponder responder;
    // The postal code's exit handler, taken from the edit in editaLocal. It's valid inside acao,
    // while the dialog it belongs to is open.
    tavro::ui::TNotifyEvent saidaCep;
};

// With the service switched on, leaving the postal code asks it for the address. Only a found code
// may change the place; each failure has to show its message, stop the exit and leave the typed
// address alone.
TEST_F(ClienteEntregaTest, TheServicesAnswersFillThePlaceOrStopTheExitAndWriteNothing)
{
    clienteComLocal(360);
    config(QStringLiteral("utiliza_webservice_cep"), 1);
    database->Commit();
    entidadeNoServico();
    using tavro::test::ScriptedReply;
    struct Caso {
        const char* nome;
        std::function<void(tavro::test::HttpResponder&)> roteiro;
        const char* mensagem;  // nullptr: found
    };
    // Each case scripts the reply the server gives and names the message it leads to. A fault and
    // a missing answer end in the same message, so the clerk sees one kind of communication
    // failure, distinct from a code that isn't known.
    const std::vector<Caso> casos = {
        {"found",
         [](tavro::test::HttpResponder& r) {
             r.Enqueue(tavro::test::respostaCep("ConsultaCep", {{"80010000", "RUA DO SERVICO", "", "CURITIBA", "PR"}}));
         },
         nullptr},
        {"not found", [](tavro::test::HttpResponder& r) { r.Enqueue(tavro::test::respostaCep("ConsultaCep", {})); },
         "CEP não encontrado!"},
        {"fault",
         [](tavro::test::HttpResponder& r) {
             // A SOAP fault sent with HTTP status 500, so the client has to read it as a failure
             // of the call and not as an empty result.
             r.Enqueue(ScriptedReply::Xml(
                 "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><e:Fault>"
                 "<faultcode>Server</faultcode><faultstring>erro</faultstring></e:Fault></e:Body></e:Envelope>",
                 500));
         },
         "Falha na Comunicação!"},
        {"time-out",
         [](tavro::test::HttpResponder& r) {
             ScriptedReply s;
             // The server takes the request and doesn't answer, so the client runs into the
             // time-out set in ambiente().
             s.silence = true;
             r.Enqueue(s);
         },
         "Falha na Comunicação!"},
    };
    editaLocal(360, [&](TF_Entidade2_Cliente& c, TForm& f, tavro::ui::TDBEdit* cep) {
        auto* rua = f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("dbeEndereco"));
        auto* bairro = f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("dbeBairro"));
        EXPECT_FALSE(rua->isEnabled()) << "filled by the service";
        EXPECT_EQ(qobject_cast<QLabel*>(f.findChild<QLabel*>(QStringLiteral("Label1")))->text(), QStringLiteral("CPF"));
        // An empty code is not found without asking the service.
        Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Query->Edit();
        // No reply is queued for this exit. The message must come from the program itself, and the
        // replies of the cases below stay in step with their requests.
        Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Query->FieldByName(QStringLiteral("CEP"))->Clear();
        dialogs.expect(QStringLiteral("CEP não encontrado!"), Button::OK);
        EXPECT_FALSE(roda([&] { saidaCep(cep); }));
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            k.roteiro(responder);
            Acesso<TF_Entidade2_Cliente>::LocalEntrega(c)
                .Query->FieldByName(QStringLiteral("CEP"))
                ->SetAsString(QStringLiteral("80010-000"));
            // ANTES marks the street as it was before the exit. After a failure it must still be
            // there; after a found code the service's street takes its place.
            Acesso<TF_Entidade2_Cliente>::LocalEntrega(c)
                .Query->FieldByName(QStringLiteral("ENDERECO"))
                ->SetAsString(QStringLiteral("ANTES"));
            if (k.mensagem)
                dialogs.expect(QString::fromUtf8(k.mensagem), Button::OK);
            // A failure ends the handler, which roda reports as false, so the clerk stays in the
            // postal code. Just the found code lets the exit pass.
            EXPECT_EQ(roda([&] { saidaCep(cep); }), k.mensagem == nullptr);
            EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Query->FieldByName(QStringLiteral("ENDERECO"))->AsString(),
                      k.mensagem ? QStringLiteral("ANTES") : QStringLiteral("RUA DO SERVICO"));
            if (!k.mensagem) {
                EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Query->FieldByName(QStringLiteral("CIDADE"))->AsString(),
                          QStringLiteral("CURITIBA"));
                EXPECT_FALSE(rua->isEnabled());
                // The service gave no district, so that edit opens for typing while the street,
                // which it did give, stays locked.
                EXPECT_TRUE(bairro->isEnabled()) << "no district from the service";
            }
        }
    });
    // The exits changed just the record in the dialog, which is cancelled at the end. The stored
    // place still has its first street and code.
    EXPECT_EQ(local(360, "endereco"), QStringLiteral("PRAÇA TIRADENTES"));
    EXPECT_EQ(local(360, "cep"), QStringLiteral("80010-000"));
}

// Without the service the address comes from the local postal code tables. Here a missing code
// gives a notice but doesn't stop the exit, unlike with the service.
TEST_F(ClienteEntregaTest, TheLocalTablesFillThePlaceAndAMissingCodeTakesTheOpenEntitysCity)
{
    clienteComLocal(361);
    editaLocal(361, [&](TF_Entidade2_Cliente& c, TForm& f, tavro::ui::TDBEdit* cep) {
        auto* q = Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Query;
        // No service fills the address in this setup, so the street is open for typing from the
        // start.
        EXPECT_TRUE(f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("dbeEndereco"))->isEnabled());
        q->Edit();
        struct Caso {
            const char* cep;
            const char* rua;
            int aprovacao;
            const char* ruaDepois;
            const char* cidade;
            const char* uf;
            bool aviso;
        };
        // The first two cases show that the table fills an empty street but leaves a typed one,
        // while the city and state are taken over in both. For a missing code the setting decides:
        // with 1 the city and state end up empty, with 0 they come from the entity, POMERODE and
        // SC.
        const Caso casos[] = {
            {"89010-025", "", 0, "RUA XV DE NOVEMBRO", "BLUMENAU", "SC", false},
            {"89010-025", "RUA DIGITADA", 0, "RUA DIGITADA", "BLUMENAU", "SC", false},
            {"88000-000", "X", 1, "X", "", "", true},            // the switch: the table's city, empty when missing
            {"88000-000", "X", 0, "X", "POMERODE", "SC", true},  // the entity open in the detail screen
            {"77777-777", "", 0, "", "POMERODE", "SC", true},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(k.cep) + " " + std::to_string(k.aprovacao));
            config(QStringLiteral("aprovacao_limite_credito"), k.aprovacao);
            q->FieldByName(QStringLiteral("CEP"))->SetAsString(QString::fromLatin1(k.cep));
            q->FieldByName(QStringLiteral("ENDERECO"))->SetAsString(QString::fromUtf8(k.rua));
            // A city found nowhere else, so that one left over from before can't pass for a result
            // of the exit.
            q->FieldByName(QStringLiteral("CIDADE"))->SetAsString(QStringLiteral("OUTRA DA LISTA"));
            if (k.aviso)
                dialogs.expect(QStringLiteral("CEP Inválido!!"), Button::OK);
            // True in each case, also after the notice, so the clerk can go on with a code the
            // tables don't know.
            EXPECT_TRUE(roda([&] { saidaCep(cep); }));
            EXPECT_EQ(q->FieldByName(QStringLiteral("ENDERECO"))->AsString(), QString::fromUtf8(k.ruaDepois));
            EXPECT_EQ(q->FieldByName(QStringLiteral("CIDADE"))->AsString(), QString::fromLatin1(k.cidade));
            EXPECT_EQ(q->FieldByName(QStringLiteral("UF"))->AsString(), QString::fromLatin1(k.uf));
        }
        // The local lookup by the button.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [](TForm& p) {
            auto& pesquisa = static_cast<TF_PesquisaGlobal2&>(p);
            // The cursor is placed on the wanted code and OK takes it. The city that follows is
            // the one stored for that code in the local table.
            ASSERT_TRUE(pesquisa.Query->Locate(QStringLiteral("CEP"), QStringLiteral("80010-000")));
            pesquisa.B_OK->click();
        });
        QTest::keyClick(cep, Qt::Key_F3);
        EXPECT_EQ(q->FieldByName(QStringLiteral("CIDADE"))->AsString(), QStringLiteral("CURITIBA"));
    });
    // The dialog's edit was cancelled, so this is the city the place was created with. The check
    // shows that the other cities tried above weren't saved.
    EXPECT_EQ(local(361, "cidade"), QStringLiteral("CURITIBA")) << "nothing written by the exits";
}

// A foreign address isn't looked up even when the service is switched on. The four address edits
// must stay open and writable, and leaving the postal code may not send a request.
TEST_F(ClienteEntregaTest, AForeignCustomersPlaceIsTypedFreelyWithTheService)
{
    clienteComLocal(362, "E");
    config(QStringLiteral("utiliza_webservice_cep"), 1);
    database->Commit();
    entidadeNoServico();
    // Starts below zero so that the last check can tell whether the dialog's callback ran at all;
    // it is set there to the number of requests.
    int pedidos = -1;
    editaLocal(362, [&](TF_Entidade2_Cliente& c, TForm& f, tavro::ui::TDBEdit* cep) {
        EXPECT_TRUE(f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("dbeEndereco"))->isEnabled());
        Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Query->Edit();
        // Opening the screens has already caused requests, so the count is taken right before the
        // exit and compared right after it.
        pedidos = responder.requests.size();
        EXPECT_TRUE(roda([&] { saidaCep(cep); }));
        EXPECT_EQ(responder.requests.size(), pedidos) << "no lookup";
        for (const char* n : {"dbeEndereco", "dbeBairro", "dbeCidade", "dbeUF"}) {
            auto* e = f.findChild<tavro::ui::TDBEdit*>(QString::fromLatin1(n));
            EXPECT_TRUE(e->isEnabled()) << n;
            EXPECT_FALSE(e->ReadOnly()) << n;
        }
    });
    EXPECT_GE(pedidos, 0);
}

// An entity that becomes a customer at an address another customer already uses is first shown
// that customer. Cancelling keeps the role from opening, and confirming goes on to the customer
// screen.
TEST_F(ClienteEntregaTest, CustomersAtTheSameAddressAreShownBeforeTheRoleOpens)
{
    cliente(371);
    // Customer 371 gets the address that entity 370, created below without the customer role, is
    // expected to share.
    exec(
        QStringLiteral("UPDATE tavro_fin.cliente SET cep = '89010-025', endereco = 'RUA XV DE NOVEMBRO', numero = '100', "
                       "razao_social = 'VIZINHO' WHERE id_entidade = 371"));
    entidade(370, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("NOVO"));
    config(QStringLiteral("validar_endereco_cliente"), 1);
    database->Commit();
    // The detail screen is built here and not by abreCliente, because that function expects the
    // customer screen as the first form, while here the list of neighbours comes before it.
    // TearDown still frees it through detalhe.
    detalhe = TForm::Create<TF_Entidade2_Detalhe>(nullptr);
    F_Entidade2_Detalhe = detalhe;
    detalhe->PreparaDetalhe(370, false);
    detalhe->situacao = QStringLiteral("A");
    detalhe->show();
    // Cancel comes first. It doesn't open the role, so the second round can start from the same
    // screen with the role still to be given.
    for (bool confirma : {false, true}) {
        SCOPED_TRACE(confirma);
        detalhe->rbTipos[int(Papel::Cliente)]->setChecked(true);
        dialogs.expectForm(QStringLiteral("Entidade - Clientes com mesmo endereço"), [&](TForm& f) {
            auto* grade = f.findChild<tavro::ui::TDBGrid*>(QStringLiteral("cxGrid1"));
            // Exactly one row: the neighbour, and not the new entity itself.
            ASSERT_EQ(grade->RowCount(), 1);
            EXPECT_EQ(grade->RowValue(0, QStringLiteral("RAZAO_SOCIAL")).toString(), QStringLiteral("VIZINHO"));
            EXPECT_EQ(grade->Columns(0)->Title, QStringLiteral("Código"));
            f.findChild<QToolButton*>(QString::fromLatin1(confirma ? "B_Confirma" : "b_cancelar"))->click();
        });
        if (confirma)
            dialogs.expectForm(QStringLiteral("Entidade Cliente"), [](TForm& f) {
                auto& c = dynamic_cast<TF_Entidade2_Cliente&>(f);
                // The second form appears just after a confirmation, and it was queued just for
                // that round. Its edit is cancelled so that it closes without a question.
                if (parte<TQuery>(c, "qryCliente")->State() != dsBrowse)
                    parte<TQuery>(c, "qryCliente")->Cancel();
                f.Close();
            });
        roda([&] { detalhe->bbEditTipoEntidadeClick(nullptr); });
        // The screen remembers the answer, and a cancel has to leave the mark off.
        EXPECT_EQ(detalhe->cadastraEnderecoCliente, confirma);
    }
}

// ---------------------------------------------------------------- rural properties

TEST_F(ClienteAbasTest, RuralPropertiesOfAnAgriculturalCompanyEvenWithoutUnitsOrStates)
{
    cliente(380);
    // Whether the company's row exists already isn't taken for granted: the statement inserts it
    // or turns the existing one into an agricultural company. The next line makes it the session's
    // company.
    exec(
        QStringLiteral("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES (1, 'AGRO', 'AGRI') "
                       "ON CONFLICT (codigo_empresa) DO UPDATE SET ramo_atividade = 'AGRI'"));
    exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
    exec(QStringLiteral(
        "INSERT INTO tavro_agr.posto_coleta (id_posto_coleta, codigo_posto_coleta, nome_posto) VALUES (4, 'P4', 'POSTO QUATRO')"));
    // This property has no state, no units and no collection post. It must be listed all the same,
    // so missing related rows may not drop it from the list.
    exec(QStringLiteral(
        "INSERT INTO tavro_agr.propriedade_rural (id_propriedade_rural, id_entidade, codigo_propriedade_rural, nome, "
        "cidade, uf) VALUES (1, 380, 1, 'SITIO SEM UNIDADE', 'CHAPECO', NULL)"));
    database->Commit();
    // The next keys are 31 and 32, which the loop expects as 31 + n.
    exec(QStringLiteral("SELECT setval('tavro_agr.sq_propriedade_rural', 30)"));
    // The shared lookup form is made here for the property screen and is deleted and set back to
    // nullptr once the screen has closed.
    F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
    ASSERT_TRUE(abreCliente(380, [&](TF_Entidade2_Cliente& c) {
        ASSERT_TRUE(parte<tavro::ui::TTabSheet>(c, "TabPropriedade")->TabVisible());
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::Propriedades(c).Query->RecordCount(), 1)
            << "listed without units, states or collection post";
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Propriedades(c).Grade->CellText(0, 1), QStringLiteral("SITIO SEM UNIDADE"));
        // Adiciona saves the customer, then the property screen on a new row with its defaults.
        campo(c, "CONTATO")->SetAsString(QStringLiteral("SALVO"));
        struct Caso {
            const char* posto;
            QVariant id;
        };
        int n = 0;
        // A known post code is stored as the id it stands for, P4 as 4. An unknown one doesn't
        // stop the save; the property is stored with no post.
        for (const Caso& k : {Caso{"P4", 4}, Caso{"NAO EXISTE", QVariant()}}) {
            SCOPED_TRACE(k.posto);
            dialogs.expectForm(QStringLiteral("Propriedade Rural"), [&](TForm& f) {
                // Checked inside the property form: by the time it shows, the customer's pending
                // edit has been saved and the customer is no longer in edit.
                EXPECT_EQ(parte<TQuery>(c, "qryCliente")->State(), dsBrowse) << "saved first";
                auto* q = Acesso<TF_Entidade2_Cliente>::Propriedades(c).Query;
                const int id = q->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->AsInteger();
                EXPECT_EQ(id, 31 + n);
                // The list's query names its columns by their titles, with blanks and accents, so
                // the fields are reached by those names. The visible property number is proposed
                // equal to the key.
                EXPECT_EQ(q->FieldByName(QStringLiteral("Propriedade Rural"))->AsInteger(), id);
                EXPECT_EQ(q->FieldByName(QStringLiteral("Tipo Posse"))->AsString(), QStringLiteral("P"));
                EXPECT_EQ(q->FieldByName(QStringLiteral("Área Arrendada"))->AsInteger(), 0);
                EXPECT_EQ(q->FieldByName(QStringLiteral("Plantio Direto"))->AsInteger(), 0);
                EXPECT_EQ(q->FieldByName(QStringLiteral("Possui Agricultura Precisão"))->AsInteger(), 0);
                q->FieldByName(QStringLiteral("Nome"))->SetAsString(QStringLiteral("FAZENDA %1").arg(n));
                q->FieldByName(QStringLiteral("Código Posto Coleta"))->SetAsString(QString::fromLatin1(k.posto));
                static_cast<TF_DetailGrid5&>(f).B_Grava->click();
            });
            Acesso<TF_Entidade2_Cliente>::Propriedades(c).Adiciona->click();
            const QVariant posto =
                value(QStringLiteral("SELECT id_posto_coleta FROM tavro_agr.propriedade_rural WHERE id_propriedade_rural = %1")
                          .arg(31 + n));
            // Both the null state and the number are compared, because a null also reads as 0 and
            // would otherwise pass for an id of 0.
            EXPECT_EQ(posto.isNull(), k.id.isNull());
            EXPECT_EQ(posto.toInt(), k.id.toInt());
            ++n;
        }
        EXPECT_EQ(committed(QStringLiteral("SELECT contato FROM tavro_fin.cliente WHERE codigo_cliente = 380")).toString(),
                  QStringLiteral("SALVO"));
        // Exclui through the property screen's question.
        Acesso<TF_Entidade2_Cliente>::Propriedades(c).Query->Close();
        // Read again so that the list holds the three stored properties before one is looked up by
        // its key.
        Acesso<TF_Entidade2_Cliente>::Propriedades(c).Query->Open();
        ASSERT_TRUE(Acesso<TF_Entidade2_Cliente>::Propriedades(c).Query->Locate(QStringLiteral("ID_PROPRIEDADE_RURAL"), 1));
        dialogs.expect(QStringLiteral("Deseja excluir"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::Propriedades(c).Exclui->click();
        // One property stored at the start and two added make three, and with the first one
        // deleted two are left.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_agr.propriedade_rural WHERE id_entidade = 380")).toInt(), 2);
    }));
    // Deleted after the customer screen has closed, and the pointer is cleared so that nothing
    // finds a form that is gone.
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
    // Another line of business never shows the tab.
    exec(QStringLiteral("UPDATE tavro_fis.empresa SET ramo_atividade = 'FRIG' WHERE codigo_empresa = 1"));
    database->Commit();
    // The same customer is opened again through the detail screen kept from the first call, so the
    // tab's state here comes from the changed line of business.
    ASSERT_TRUE(abreCliente(
        380, [&](TF_Entidade2_Cliente& c) { EXPECT_FALSE(parte<tavro::ui::TTabSheet>(c, "TabPropriedade")->TabVisible()); }));
}

// ---------------------------------------------------------------- pictures of the demo customer

class EntityGalleryClienteAbas : public ClienteAbasTest {};

// Opens the tabs and dialogs on the demo data and takes a picture of each. The picture must not be
// blank and captions must not run into their fields, so this test notices layout faults that the
// tests of behaviour don't see.
TEST_F(EntityGalleryClienteAbas, TheDemoFarmersTabsAndTheCustomerDialogs)
{
    // The demo as the host loads it, its customer on an agricultural company.
    for (const char* t : {"tavro_fin.situacao_cliente", "tavro_fin.cep", "tavro_fin.cidade", "tavro_fis.pais"})
        exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    // The demo is loaded over the same connection the fixture uses. The tables emptied just before
    // already held rows of the fixture, which would get in the way of the demo's own.
    tavro::db::installDemo(QSqlDatabase::database(handle.connectionName));
    exec(QStringLiteral("UPDATE tavro_fis.empresa SET ramo_atividade = 'AGRI' WHERE codigo_empresa = 1"));
    exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
    config(QStringLiteral("controla_dependente"), QStringLiteral("1"));
    database->Commit();
    int fotos = 0;
    // Takes one picture and checks it: more than eight colours means that something was drawn, and
    // an empty result from the caption check means no caption touches its field. It also counts,
    // and the last line of the test compares that count.
    auto foto = [&](QWidget& w, const char* nome) {
        EXPECT_GT(colours(shoot(w, QString::fromLatin1(nome))), 8) << nome;
        EXPECT_EQ(captionsTouchingTheirFields(w), "") << nome;
        ++fotos;
    };
    ASSERT_TRUE(abreCliente(63000, [&](TF_Entidade2_Cliente& c) {
        // The counts make sure the pictures show lists with rows in them. Without them an empty
        // grid could pass unnoticed.
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::CNAEs(c).Query->RecordCount(), 2);
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::CNDs(c).Query->RecordCount(), 2);
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Contatos(c).Query->RecordCount(), 2);
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Propriedades(c).Query->RecordCount(), 2);
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Secoes(c).Query->RecordCount(), 1);
        // A fixed size, so the pictures don't depend on the size the window happens to open with.
        c.resize(1100, 720);
        const std::pair<TTabSheet*, const char*> abas[] = {
            {parte<tavro::ui::TTabSheet>(c, "tabCND"), "cliente_cnd"},
            {parte<tavro::ui::TTabSheet>(c, "TabContatoCliente"), "cliente_contatos"},
            {parte<tavro::ui::TTabSheet>(c, "tabECF"), "cliente_ecf"},
            {parte<tavro::ui::TTabSheet>(c, "TabPropriedade"), "cliente_propriedades"},
            {parte<tavro::ui::TTabSheet>(c, "tabSuframa"), "cliente_suframa"},
            {parte<tavro::ui::TTabSheet>(c, "TabSecoes"), "cliente_secoes"}};
        for (const auto& [aba, nome] : abas) {
            parte<tavro::ui::TPageControl>(c, "PageControl1")->SetActivePage(aba);
            foto(c, nome);
        }
        // The pages are nested: the outer page has to be in front before a page inside it can be
        // seen and photographed.
        parte<tavro::ui::TPageControl>(c, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(c, "tsPreferencias"));
        parte<tavro::ui::TPageControl>(c, "PageControlPreferencias")->SetActivePage(parte<tavro::ui::TTabSheet>(c, "TabSheet6"));
        foto(c, "cliente_cnae");
        // This page is reached through the group box it contains, whose parent widget is the page.
        parte<tavro::ui::TPageControl>(c, "PageControlPreferencias")
            ->SetActivePage(qobject_cast<TTabSheet*>(c.Controle(QStringLiteral("grbDiasFixos"))->parentWidget()));
        foto(c, "cliente_dias_fixos");
        // The customer's edit ends before the dialogs are opened on the lists below.
        parte<TQuery>(c, "qryCliente")->Cancel();
        // The dialogs on the demo's rows.
        const std::tuple<TQuery*, const char*, const char*, TForm*> linhas[] = {
            {Acesso<TF_Entidade2_Cliente>::CNDs(c).Query, "Certidão de Negatividade de Débitos", "dialogo_cnd",
             Acesso<TF_Entidade2_Cliente>::F_CND(c).data()},
            {Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Query, "Local de entrega", "dialogo_local_entrega", nullptr},
            {Acesso<TF_Entidade2_Cliente>::Ocorrencias(c).Query, "Detalhes Ocorrência", "dialogo_ocorrencia", nullptr},
        };
        for (const auto& [lista, titulo, nome, feita] : linhas) {
            // Needed for the rows without a ready form. For the certificate row the class chosen
            // here goes unused, since that dialog was made together with the screen.
            const QString classe = QString::fromLatin1(nome) == QLatin1String("dialogo_local_entrega")
                                       ? QStringLiteral("TF_Entidade2_Cliente_Local_Entrega")
                                       : QStringLiteral("TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia");
            // A ready form belongs to the screen and is left alone; one created here is freed
            // after its picture.
            TForm* tela = feita ? feita : CriaTela(classe, &c);
            dialogs.expectForm(QString::fromUtf8(titulo), [&, nome = nome](TForm& f) {
                foto(f, nome);
                f.Close();
            });
            // Shows the dialog on the list's current row. The cast is needed because the forms
            // come as plain TForm, while opening on a row belongs to the detail dialogs' base.
            dynamic_cast<TDetailGridBase*>(tela)->AlteraRegistro(lista);
            if (!feita)
                tela->Free();
        }
        for (const char* classe : {"TF_Entidade2_Cliente_Grupo", "TF_Entidade2_Cliente_Itens_Instrucao_Cobranca",
                                   "TF_Entidade2_Cliente_Detalhe_Especie_Cobranca", "TF_Entidade2_Cliente_Dependente",
                                   "TF_Entidade2_Cliente_Proprietario", "TF_Entidade2_Cliente_Informacao",
                                   "TF_Entidade2_ClienteCateg", "TF_Simulador_Credito"}) {
            // These dialogs are shown without a record, for their layout alone. They're ended
            // through the modal result instead of Close, so no question about saving is involved.
            TForm* tela = CriaTela(QString::fromLatin1(classe), &c);
            dialogs.expectForm(tela->Caption(), [&, classe](TForm& f) {
                // Every caption whole beside its control.
                for (QLabel* rotulo : f.findChildren<QLabel*>()) {
                    // Hidden and empty labels are skipped, and so are labels without a buddy,
                    // since the check measures the distance between a caption and the control it
                    // belongs to.
                    if (!rotulo->isVisible() || rotulo->text().isEmpty() || !rotulo->buddy())
                        continue;
                    // The right end of the caption's text in the form's coordinates, from the
                    // label's left edge plus the width of the text in its font. It has to lie left
                    // of the control, and the label itself may be no wider than the gap between
                    // the two.
                    const int fim = rotulo->mapTo(&f, QPoint(rotulo->fontMetrics().horizontalAdvance(rotulo->text()), 0)).x();
                    EXPECT_LE(rotulo->width(), rotulo->buddy()->mapTo(&f, QPoint(0, 0)).x() - rotulo->mapTo(&f, QPoint(0, 0)).x())
                        << classe << " " << rotulo->text().toStdString();
                    EXPECT_LT(fim, rotulo->buddy()->mapTo(&f, QPoint(0, 0)).x()) << classe << " " << rotulo->text().toStdString();
                }
                // The picture's name drops the first three characters of the class, so
                // TF_Simulador_Credito becomes dialogo_simulador_credito.
                foto(f, (QStringLiteral("dialogo_") + QString::fromLatin1(classe).mid(3).toLower()).toLatin1().constData());
                f.SetModalResult(tavro::ui::mrCancel);
            });
            tela->ShowModal();
            tela->Free();
        }
        dialogs.expectForm(QStringLiteral("Anexos"), [&](TForm& f) {
            auto& lista = static_cast<TF_Entidade2_Cliente_Anexo&>(f);
            EXPECT_EQ(lista.MainTable->RecordCount(), 1);
            foto(f, "dialogo_anexos");
            dialogs.expectForm(QStringLiteral("Detalhe Anexo"), [&](TForm& d) {
                foto(d, "dialogo_anexo_detalhe");
                d.Close();
            });
            // Opens the detail of the demo's single attachment. Its form was queued inside the
            // callback of the list's form, because it appears while that one is open.
            lista.B_Altera->click();
            f.Close();
        });
        parte<QToolButton>(c, "SpeedButton20")->click();
    }));
    // Eight pages of the customer screen (six from the list, the activities and the fixed days),
    // three dialogs on demo rows, eight without a record and two for the attachments: 21 pictures.
    // A dialog that doesn't come up leaves the count short.
    EXPECT_EQ(fotos, 8 + 3 + 8 + 2);
}

// ---------------------------------------------------------------- commercial sections

TEST_F(ClienteAbasTest, SectionsTakeTheCurrentCompanysTableAndAreWrittenOnPost)
{
    cliente(390);
    exec(QStringLiteral(
        "INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'UM'), (2, 'DOIS') ON CONFLICT DO NOTHING"));
    // Price table number 5 exists for company 1 and for company 2. The session's company has to
    // decide between them, so it's set before the screen opens.
    exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
    exec(QStringLiteral("INSERT INTO tavro_ven.secao_comercial VALUES (1, 'BOVINOS'), (2, 'SUINOS')"));
    exec(QStringLiteral(
        "INSERT INTO tavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa) VALUES "
        "(10, 5, 'TABELA SUL', 1), (11, 5, 'TABELA NORTE', 2), (12, 7, 'ATACADO', 1)"));
    database->Commit();
    // The first section added gets key 91.
    exec(QStringLiteral("SELECT setval('tavro_ven.sq_secao_comercial_cliente', 90)"));
    auto secoes = [this] {
        return value(QStringLiteral("SELECT count(*) FROM tavro_ven.secao_comercial_cliente WHERE codigo_cliente = 390")).toInt();
    };
    ASSERT_TRUE(abreCliente(390, [&](TF_Entidade2_Cliente& c) {
        auto* q = Acesso<TF_Entidade2_Cliente>::Secoes(c).Query;
        // An empty list: asked, nothing deleted.
        dialogs.expect(QStringLiteral("Deseja excluir o registro ?"), Button::Yes);
        // Pressed on an empty list. The question still comes, and a Yes has no row to delete.
        Acesso<TF_Entidade2_Cliente>::Secoes(c).Exclui->click();
        campo(c, "CONTATO")->SetAsString(QStringLiteral("SALVO"));
        // Saves the customer's pending contact first and then leaves a new row in insert, as the
        // contacts' list does.
        Acesso<TF_Entidade2_Cliente>::Secoes(c).Adiciona->click();
        EXPECT_EQ(value(QStringLiteral("SELECT contato FROM tavro_fin.cliente WHERE codigo_cliente = 390")).toString(),
                  QStringLiteral("SALVO"));
        ASSERT_EQ(q->State(), dsInsert);
        EXPECT_EQ(q->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL_CLIENTE"))->AsInteger(), 91);
        q->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"))->SetAsFloat(1);
        // The second argument is the column being left. Column 0 holds the section's code, 2 the
        // table's number and 3 is the last one; leaving 0 or 2 fills the description beside it.
        Acesso<TF_Entidade2_Cliente>::DBGrid17ColExit(c, 0);
        EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO_SECAO"))->AsString(), QStringLiteral("BOVINOS"));
        // Leaving the last column of an incomplete row posts nothing.
        Acesso<TF_Entidade2_Cliente>::DBGrid17ColExit(c, 3);
        // The row has a section but no table yet, so leaving the last column may not post it and
        // the insert stays open.
        EXPECT_EQ(q->State(), dsInsert);
        q->FieldByName(QStringLiteral("NUMERO_TABELA"))->SetAsFloat(5);
        Acesso<TF_Entidade2_Cliente>::DBGrid17ColExit(c, 2);
        // The typed 5 fits TABELA SUL of company 1 and TABELA NORTE of company 2. The session's
        // company gives the first, and its key 10 is what gets stored.
        EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO_TABELA"))->AsString(), QStringLiteral("TABELA SUL"))
            << "the current company's";
        Acesso<TF_Entidade2_Cliente>::DBGrid17ColExit(c, 3);
        // The row is complete now, so leaving the last column posts it, and the post writes it at
        // once.
        EXPECT_EQ(q->State(), dsBrowse);
        EXPECT_EQ(
            value(
                QStringLiteral(
                    "SELECT sequencial_tabela_preco FROM tavro_ven.secao_comercial_cliente WHERE id_secao_comercial_cliente = 91"))
                .toInt(),
            10);
        // Leaving the last column while browsing starts a row; a second blank one is not added.
        Acesso<TF_Entidade2_Cliente>::DBGrid17ColExit(c, 3);
        // Lets a clerk type row after row. The blank row can't be posted, as the next line shows,
        // and the count stays at 1.
        EXPECT_EQ(q->State(), dsInsert);
        EXPECT_FALSE(roda([&] { q->Post(); })) << "refused silently: neither section nor table";
        EXPECT_EQ(q->State(), dsInsert);
        EXPECT_EQ(secoes(), 1);
        // F3 in the section column.
        escolhe(QStringLiteral("SUINOS"));
        // F3 searches for whatever the selected column holds, so the section column is chosen
        // first. The picked section goes into the blank row that is still in insert. The lookup
        // shows the section's name in its first column, so it is picked by name.
        Acesso<TF_Entidade2_Cliente>::Secoes(c).Grade->SetSelectedIndex(0);
        QTest::keyClick(Acesso<TF_Entidade2_Cliente>::Secoes(c).Grade, Qt::Key_F3);
        EXPECT_EQ(q->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"))->AsInteger(), 2);
        EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO_SECAO"))->AsString(), QStringLiteral("SUINOS"));
        // Number 7 is the table with key 12, the value expected after the commit at the end.
        q->FieldByName(QStringLiteral("NUMERO_TABELA"))->SetAsFloat(7);
        q->Post();
        EXPECT_EQ(secoes(), 2);
        // Deleted at once after the question.
        ASSERT_TRUE(q->Locate(QStringLiteral("ID_SECAO_COMERCIAL"), 1));
        dialogs.expect(QStringLiteral("Deseja excluir o registro ?"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::Secoes(c).Exclui->click();
        // The row with section 1 and table 10 is gone, which leaves section 2 with table 12.
        EXPECT_EQ(secoes(), 1);
    }));
    EXPECT_EQ(committed(QStringLiteral(
                            "SELECT sequencial_tabela_preco FROM tavro_ven.secao_comercial_cliente WHERE codigo_cliente = 390"))
                  .toInt(),
              12);
}

// ---------------------------------------------------------------- the owners' list on the owner dialog

TEST_F(ClienteAbasTest, AnOwnerIsAddedThroughTheListAndItsDialog)
{
    // Uses the owners' list and its dialog inside the real customer screen, where the earlier
    // owner test supplied a query of its own.
    cliente(396);
    database->Commit();
    ASSERT_TRUE(abreCliente(396, [&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        ASSERT_TRUE(Acesso<TF_Entidade2_Cliente>::F_Proprietario(c)) << "made with the screen";
        dialogs.expectForm(QStringLiteral("Cliente Proprietário"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_Entidade2_Cliente_Proprietario&>(f);
            // The row belongs to the list's query and is already inserted when the dialog shows,
            // so setting its fields is the same as typing into the dialog. The check on DBEdit4
            // confirms that the edit follows the record.
            auto* q = Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Query;
            q->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("SÓCIO MAJORITÁRIO"));
            q->FieldByName(QStringLiteral("CPF"))->SetAsString(QStringLiteral("52998224725"));
            q->FieldByName(QStringLiteral("PERCENTUAL"))->SetAsFloat(60);
            d.DBEdit3->OnExit(d.DBEdit3);
            EXPECT_EQ(d.DBEdit4->text(), QStringLiteral("52998224725"));
            d.B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Adiciona->click();
        EXPECT_EQ(
            value(QStringLiteral("SELECT nome || '/' || cpf FROM tavro_fin.cliente_proprietario WHERE codigo_cliente = 396"))
                .toString(),
            QStringLiteral("SÓCIO MAJORITÁRIO/52998224725"));
    }));
}

// ---------------------------------------------------------------- title clicks and display formats of the lists

TEST_F(ClienteAbasTest, ATitleClickOrdersTheListByItsColumnAndTheNextClickReversesIt)
{
    // Four lists are filled with rows out of order, so that the sorted result can't be the order
    // of insertion.
    cliente(398);
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.especie_cobranca (codigo_especie_cobranca, id_especie_cobranca, descricao, tipo) VALUES "
        "(3, 3, 'BOLETO', 'CO'), (4, 4, 'DINHEIRO', NULL), (5, 5, 'CHEQUE', 'CH')"));
    // The fourth row belongs to customer 9398. Sorting reads the list again, and the customer's
    // filter has to survive that; the same trap is set for the categories and the sections.
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.especie_cobranca_cliente (id_especie_cobranca_cliente, codigo_cliente, id_especie_cobranca, padrao) "
        "VALUES (1, 398, 4, 0), (2, 398, 3, 1), (3, 398, 5, 0), (4, 9398, 9, 0)"));
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao) VALUES (7, 'PROTESTAR'), (8, 'NAO PROTESTAR')"));
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.instrucao_cliente (id_instrucao_cliente, codigo_cliente, codigo_instrucao_cobranca, complemento) "
        "VALUES (1, 398, 8, 'B'), (2, 398, 7, 'C'), (3, 398, 8, 'A')"));
    exec(
        QStringLiteral("INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, sequencial_categoria_pedido, descricao, ativa) "
                       "VALUES (1, 1, 'VENDA', 1), (2, 2, 'BONIFICACAO', 1), (3, 3, 'TROCA', 1)"));
    exec(QStringLiteral(
        "INSERT INTO tavro_ven.categoria_pedido_cliente (id_categoria_pedido_cliente, codigo_cliente, sequencial_categoria_pedido, \"DEFAULT\") "
        "VALUES (1, 398, 2, 0), (2, 398, 3, 1), (3, 398, 1, 0), (4, 9398, 1, 0)"));
    exec(QStringLiteral("INSERT INTO tavro_ven.secao_comercial VALUES (1, 'BOVINOS'), (2, 'SUINOS'), (3, 'AVES')"));
    exec(QStringLiteral(
        "INSERT INTO tavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa) VALUES "
        "(10, 5, 'TABELA SUL', 1), (12, 7, 'ATACADO', 1)"));
    exec(QStringLiteral(
        "INSERT INTO tavro_ven.secao_comercial_cliente (id_secao_comercial_cliente, id_secao_comercial, codigo_cliente, sequencial_tabela_preco) "
        "VALUES (1, 2, 398, 10), (2, 3, 398, 12), (3, 1, 398, 10), (4, 1, 9398, 12)"));
    database->Commit();
    ASSERT_TRUE(abreCliente(398, [&](TF_Entidade2_Cliente& c) {
        // Joins the texts of one column from top to bottom, so that the order and the number of
        // rows are compared in one go.
        auto coluna = [](tavro::ui::TDBGrid* g, int col) {
            QStringList textos;
            for (int r = 0; r < g->RowCount(); ++r)
                textos << g->CellText(r, col);
            return textos.join(QLatin1Char(','));
        };
        struct Caso {
            tavro::ui::TDBGrid* grade;
            int coluna;
            const char* crescente;
            const char* decrescente;
        };
        // The species and the categories are sorted by a second column right after the first. The
        // new column must start in ascending order, whatever direction the one before was left in.
        for (const Caso& k :
             {Caso{Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Grade, 1, "BOLETO,CHEQUE,DINHEIRO",
                   "DINHEIRO,CHEQUE,BOLETO"},
              Caso{Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Grade, 0, "3,4,5", "5,4,3"},
              Caso{Acesso<TF_Entidade2_Cliente>::InstrucoesCobranca(c).Grade, 2, "A,B,C", "C,B,A"},
              Caso{Acesso<TF_Entidade2_Cliente>::CategoriasPedido(c).Grade, 1, "BONIFICACAO,TROCA,VENDA",
                   "VENDA,TROCA,BONIFICACAO"},
              Caso{Acesso<TF_Entidade2_Cliente>::CategoriasPedido(c).Grade, 0, "1,2,3", "3,2,1"},
              Caso{Acesso<TF_Entidade2_Cliente>::Secoes(c).Grade, 1, "AVES,BOVINOS,SUINOS", "SUINOS,BOVINOS,AVES"}}) {
            SCOPED_TRACE(k.grade->objectName().toStdString() + " " + std::to_string(k.coluna));
            // Only this customer's rows, ascending on the first click and descending on the next.
            emit k.grade->horizontalHeader()->sectionClicked(k.coluna);
            // Three clicks on the same title: ascending, descending, ascending again. The third
            // shows that the direction goes on alternating.
            EXPECT_EQ(coluna(k.grade, k.coluna), QString::fromLatin1(k.crescente));
            emit k.grade->horizontalHeader()->sectionClicked(k.coluna);
            EXPECT_EQ(coluna(k.grade, k.coluna), QString::fromLatin1(k.decrescente));
            emit k.grade->horizontalHeader()->sectionClicked(k.coluna);
            EXPECT_EQ(coluna(k.grade, k.coluna), QString::fromLatin1(k.crescente));
        }
        // The reopened list still writes at once.
        ASSERT_TRUE(Acesso<TF_Entidade2_Cliente>::Secoes(c).Query->Locate(QStringLiteral("ID_SECAO_COMERCIAL"), 3));
        // Sorting opened the query anew, and its way of writing must still be attached. The
        // deletion of the row with section 3 takes the customer's rows from three to two; the row
        // of 9398 isn't counted.
        dialogs.expect(QStringLiteral("Deseja excluir o registro ?"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::Secoes(c).Exclui->click();
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM tavro_ven.secao_comercial_cliente WHERE codigo_cliente = 398")).toInt(),
            2);
    }));
}

// The percentage is shown with two decimals and a comma, while the cell's editor gets the bare
// number. The test asks the grid's model directly, once for each role.
TEST_F(ClienteAbasTest, TheOwnersPercentageShowsInItsDisplayFormat)
{
    cliente(399);
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.cliente_proprietario (id_cliente_proprietario, codigo_cliente, nome, cpf, percentual) "
        "VALUES (1, 399, 'ANA', '52998224725', 60), (2, 399, 'BRUNO', '11144477735', 12.5)"));
    database->Commit();
    ASSERT_TRUE(abreCliente(399, [&](TF_Entidade2_Cliente& c) {
        QAbstractItemModel* m = Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Grade->model();
        int percentual = -1;
        // The column is searched by its field name, so the check doesn't depend on where the
        // column stands in the grid.
        for (int i = 0; i < Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Grade->ColumnCount(); ++i)
            if (Acesso<TF_Entidade2_Cliente>::Proprietarios(c).Grade->Columns(i)->FieldName == QLatin1String("PERCENTUAL"))
                percentual = i;
        ASSERT_GE(percentual, 0);
        ASSERT_EQ(m->rowCount(), 2);
        // The current row and a row read from the buffer alike; the editor gets the plain value.
        EXPECT_EQ(m->data(m->index(0, percentual)).toString(), QStringLiteral("60,00"));
        // ANA's row is the current one and BRUNO's is not. Both must go through the same format:
        // 60 as 60,00 and 12.5 as 12,50.
        EXPECT_EQ(m->data(m->index(1, percentual)).toString(), QStringLiteral("12,50"));
        EXPECT_EQ(m->data(m->index(0, percentual), Qt::EditRole).toString(), QStringLiteral("60"));
    }));
}

}  // namespace
