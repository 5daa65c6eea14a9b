// The agent screen's lists: the commission types shown, the payment criteria through their dialog,
// the sales team written at once, the substitutes through their dialog; hostile text stays a value.

#include "../partes.h"
#include "representante_acesso.h"
#include "representante_fixture.h"
#include "../campos_vazios.h"

#include "platform/db/database.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/display_format.h"
#include "platform/ui/forms.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

using representantetest::RepresentanteTest;
using representantetest::Tela;
using tavro::entities::Papel;
using tavro::ui::Button;
using tavro::ui::TDBEdit;
using tavro::ui::TForm;

namespace {

// Each test here queues the answers to the dialogs it expects, then clicks the button that raises
// them. A dialog runs inside that click, so an answer queued afterwards would come too late. The
// checks read the database in two ways: value() also sees rows the screen has written but not
// committed, while committed() sees only what a commit has made lasting. Comparing the two shows
// which lists commit on their own and which wait for the panel.
class ListasAgenteTest : public RepresentanteTest {
protected:
    void SetUp() override
    {
        RepresentanteTest::SetUp();
        // Each agent's code equals its entity number, so the same number works in abre(), in the
        // pickers and in the queries. The type letter decides the result of several checks: 'P'
        // can be a substitute, 'R' cannot, and 'G' serves as the manager. Entity 500 of the base
        // fixture gets no agent row here, which leaves it free for the new-agent test.
        agente(541, 541, QStringLiteral("V"), QStringLiteral("VENDEDOR"));
        agente(542, 542, QStringLiteral("G"), QStringLiteral("GERENTE"));
        agente(543, 543, QStringLiteral("P"), QStringLiteral("SUPLENTE UM"));
        agente(544, 544, QStringLiteral("P"), QStringLiteral("SUPLENTE DOIS"));
        agente(545, 545, QStringLiteral("R"), QStringLiteral("REPRESENTANTE"));
        // The dialog is given the kind's code, but the criterion stores its sequence number. DM
        // therefore reads back as 1 and NP as 2 in criterios().
        exec(
            QStringLiteral("INSERT INTO tavro_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES "
                           "(1, 'DM', 'DUPLICATA'), (2, 'NP', 'PROMISSORIA')"));
        // These two entities form a pair for the payee check: both exist and can be looked up by
        // name, but only 550 holds the supplier role.
        entidade(550, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FORNECEDOR A"));
        papel(550, Papel::Fornecedor);
        entidade(551, QStringLiteral("J"), QStringLiteral("11444777000161"), QStringLiteral("SO CLIENTE"));
        papel(551, Papel::Cliente);
        // Committing here keeps the base rows in place if a screen under test rolls its own
        // transaction back.
        database->Commit();
    }
    // Fills the open criteria dialog by typing the codes and leaving each edit.
    static void preenche(TForm& f, const QString& empresa, const QString& especie, const QString& entidade,
                         const QString& percentual)
    {
        // The pairs run in the order company, kind, payee, percentage, which is not the order of
        // the edit names. The dialog may already show values, as it does on Modify, so selectAll()
        // makes the typed text replace the old text instead of joining it.
        for (const auto& [nome, texto] : {std::pair{"DBEdit4", empresa}, std::pair{"DBEdit1", especie},
                                          std::pair{"DBEdit2", entidade}, std::pair{"DBEdit3", percentual}}) {
            auto* e = f.findChild<TDBEdit*>(QString::fromLatin1(nome));
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, texto);
            // The exit handler is called directly, so the lookup behind a code runs at a known
            // moment; an edit without a handler is passed over.
            if (e->OnExit)
                e->OnExit(e);
            // A button's click() does not move the focus in Qt, so the last edit, the percentage,
            // would still be the focused one when the save is clicked. UpdateRecord() is called
            // for each edit so that the save does not depend on a focus change.
            e->Field()->DataSet()->UpdateRecord();
        }
    }
    QString criterios()
    {
        // Gives one "company:kind:payee:percentage" group per criterion of agent 541, in id order
        // so that the text is stable. With no rows string_agg yields null, which becomes an empty
        // string. A row with a null in one of the four columns makes the whole concatenation null
        // and drops out of the result, so a missing group can also mean an incomplete row.
        return committed(QStringLiteral(
                             "SELECT string_agg(codigo_empresa || ':' || sequencial_especie_titulo || ':' || id_entidade || ':' "
                             "|| percentual_pagamento, ' ' ORDER BY id_criterio_pagamento_comissao) "
                             "FROM tavro_fin.criterio_pagamento_comissao WHERE codigo_representante = 541"))
            .toString();
    }
};

}  // namespace

TEST_F(ListasAgenteTest, ChoosingACommissionTypeShowsItsFiguresAndBands)
{
    abre(541);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        // The fixture gives agent 541 no commission type, so the detail query has nothing to show
        // until one is picked.
        EXPECT_TRUE(parte<TQuery>(t, "Q_Tipo_Comissao")->IsEmpty());
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [](TForm& f) { escolhe<TF_PesquisaGlobal2>(f, 2); });
        parte<QToolButton>(t, "SpeedButton3")->click();
        EXPECT_EQ(campo(t, "DESCRICAO_TIPO_COMISSAO")->AsString(), QStringLiteral("VARIAVEL MARGEM"));
        // The display text is compared, not the number: 2.5 must appear with two decimals and a
        // decimal comma.
        EXPECT_EQ(
            tavro::ui::FieldDisplayText(parte<TQuery>(t, "Q_Tipo_Comissao")->FieldByName(QStringLiteral("COMISSAO_VARIAVEL"))),
            QStringLiteral("2,50"));
        EXPECT_EQ(tavro::ui::FieldDisplayText(parte<TQuery>(t, "Q_Tipo_Comissao")->FieldByName(QStringLiteral("FATURAMENTO"))),
                  QStringLiteral("100,00"));
        // The fixture attaches both bands to type 2 and none to type 1, which is why the count
        // falls from 2 to 0 when the type is changed further down.
        EXPECT_EQ(parte<TQuery>(t, "Q_Tipo_Comissao_Variavel")->RecordCount(), 2);
        // An unregistered type: the message, the code kept, the focus back on the edit.
        campo(t, "ID_TIPO_COMISSAO")->SetAsInteger(9);
        dialogs.expect(QStringLiteral("Tipo de Comissão não Cadastrado !"), Button::OK);
        EXPECT_FALSE(roda([&] { Acesso<Tela>::DBEdit1Exit(t, parte<tavro::ui::TDBEdit>(t, "DBEdit1")); }));
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(campo(t, "ID_TIPO_COMISSAO")->AsInteger(), 9);
        // The post is refused by the database's own key.
        EXPECT_ANY_THROW(t.B_GravaClick(t.B_Grava));
        // The refused post must leave the row in edit, because the next steps correct the code in
        // place and save the same row again.
        EXPECT_EQ(parte<TQuery>(t, "qryRepresentante")->State(), dsEdit);
        campo(t, "ID_TIPO_COMISSAO")->SetAsInteger(1);
        Acesso<Tela>::DBEdit1Exit(t, parte<tavro::ui::TDBEdit>(t, "DBEdit1"));
        EXPECT_EQ(parte<TQuery>(t, "Q_Tipo_Comissao_Variavel")->RecordCount(), 0);
        t.B_Grava->click();
    }));
    // PostgreSQL rejects further statements in a transaction after one fails, until it is rolled
    // back at least to a savepoint. Reading 1 here therefore also proves that the save still works
    // after the refused post of type 9.
    EXPECT_EQ(committed(QStringLiteral("SELECT id_tipo_comissao FROM tavro_fin.representante WHERE id_entidade = 541")).toInt(),
              1);
}

// The company's total is followed through the whole test: 60 after the first line, 60 + 40 = 100
// after the second, 30 + 40 = 70 once the first is changed, and 40 when it is deleted. The screen
// must refuse to close on 70.
TEST_F(ListasAgenteTest, PaymentCriteriaAreAddedModifiedAndDeletedThroughTheDialog)
{
    abre(541);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        // A payee that is only a customer is refused; the dialog stays on the row.
        dialogs.expectForm(QStringLiteral("Critério Pagamento Comissão"), [&](TForm& f) {
            preenche(f, QString::number(empresa), QStringLiteral("DM"), QStringLiteral("551"), QStringLiteral("60"));
            // The payee's name is filled in even for an entity that is not a supplier. The lookup
            // on exit only finds the entity; the role is checked when the dialog is saved.
            EXPECT_EQ(Acesso<Tela>::PagamentoComissao(t).Query->FieldByName(QStringLiteral("NOME"))->AsString(),
                      QStringLiteral("SO CLIENTE"));
            EXPECT_EQ(Acesso<Tela>::PagamentoComissao(t).Query->FieldByName(QStringLiteral("EMPRESA"))->AsString(),
                      QStringLiteral("FRIGORIFICO UM"));
            dialogs.expect(QStringLiteral("Entidade não cadastrada como Fornecedor!"), Button::OK);
            f.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
            EXPECT_TRUE(f.isVisible());
            // The dialog is still open on the refused row, so typing the codes again corrects that
            // row and does not start a second one. The single group expected from criterios()
            // depends on this.
            preenche(f, QString::number(empresa), QStringLiteral("DM"), QStringLiteral("550"), QStringLiteral("60"));
            f.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
        });
        Acesso<Tela>::PagamentoComissao(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(criterios(), QStringLiteral("%1:1:550:60.00").arg(empresa)) << "committed by the dialog";
        EXPECT_EQ(tavro::ui::FieldDisplayText(
                      Acesso<Tela>::PagamentoComissao(t).Query->FieldByName(QStringLiteral("PERCENTUAL_TOTAL"))),
                  QStringLiteral("60,00"));
        // A second line of the company: the totals recomputed.
        dialogs.expectForm(QStringLiteral("Critério Pagamento Comissão"), [&](TForm& f) {
            preenche(f, QString::number(empresa), QStringLiteral("NP"), QStringLiteral("550"), QStringLiteral("40"));
            f.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
        });
        Acesso<Tela>::PagamentoComissao(t).Adiciona->click();
        EXPECT_EQ(Acesso<Tela>::PagamentoComissao(t).Query->RecordCount(), 2);
        EXPECT_EQ(Acesso<Tela>::PagamentoComissao(t).Query->FieldByName(QStringLiteral("PERCENTUAL_TOTAL"))->AsFloat(), 100);
        // An unknown kind and entity leave their fields empty.
        ASSERT_TRUE(Acesso<Tela>::PagamentoComissao(t).Query->Locate(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), 1));
        dialogs.expectForm(QStringLiteral("Critério Pagamento Comissão"), [&](TForm& f) {
            preenche(f, QString::number(empresa), QStringLiteral("XX"), QStringLiteral("999"), QStringLiteral("30"));
            // An unknown code must empty the stored key as well as the visible name. If the old
            // key stayed, the row could be saved with a kind or payee other than the one typed.
            EXPECT_TRUE(
                Acesso<Tela>::PagamentoComissao(t).Query->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->IsNull());
            EXPECT_TRUE(Acesso<Tela>::PagamentoComissao(t).Query->FieldByName(QStringLiteral("NOME"))->IsNull());
            EXPECT_TRUE(Acesso<Tela>::PagamentoComissao(t).Query->FieldByName(QStringLiteral("ID_ENTIDADE"))->IsNull());
            preenche(f, QString::number(empresa), QStringLiteral("DM"), QStringLiteral("550"), QStringLiteral("30"));
            f.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
        });
        Acesso<Tela>::PagamentoComissao(t).Modifica->click();
        EXPECT_EQ(Acesso<Tela>::PagamentoComissao(t).Query->FieldByName(QStringLiteral("PERCENTUAL_TOTAL"))->AsFloat(), 70);
        // The screen does not close while the company's total is 70.
        dialogs.expect(QStringLiteral("O Percentual Pagamento não pode ser menor que 100%"), Button::OK);
        t.B_Sair->click();
        EXPECT_TRUE(t.isVisible());
        // Delete after the base dialog's question.
        ASSERT_TRUE(Acesso<Tela>::PagamentoComissao(t).Query->Locate(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), 1));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
        Acesso<Tela>::PagamentoComissao(t).Exclui->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(criterios(), QStringLiteral("%1:2:550:40.00").arg(empresa));
        EXPECT_EQ(Acesso<Tela>::PagamentoComissao(t).Query->FieldByName(QStringLiteral("PERCENTUAL_TOTAL"))->AsFloat(), 40);
        // The remaining line totals 40, which would keep the screen from closing. The rows are
        // removed directly in the database, and the list is reopened so that the screen no longer
        // holds the old line when sai() closes it.
        exec(QStringLiteral("DELETE FROM tavro_fin.criterio_pagamento_comissao"));
        Acesso<Tela>::AbrePagamentoComissao(t);
        sai(t);
    }));
}

// The criterion's codes emptied one by one: the exit does nothing for a null code, so each
// looked-up field keeps what it showed.
TEST_F(ListasAgenteTest, AnEmptiedCodeOfACriterionKeepsWhatItsLookupWrote)
{
    using campostest::Propria;
    // The criterion is stored at 100 percent so that the total check does not stop the screen from
    // closing at the end.
    exec(QStringLiteral("INSERT INTO tavro_fin.criterio_pagamento_comissao (id_criterio_pagamento_comissao, "
                        "codigo_representante, codigo_empresa, sequencial_especie_titulo, id_entidade, percentual_pagamento) "
                        "VALUES (1, 541, %1, 1, 550, 100)")
             .arg(empresa));
    database->Commit();
    abre(541);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        dialogs.expectForm(QStringLiteral("Critério Pagamento Comissão"), [&](TForm& f) {
            // Each entry names an edit, the code field it empties and the field its lookup filled.
            campostest::EsvaziaTodos(f, {{"DBEdit4", "CODIGO_EMPRESA", "EMPRESA", Propria, false},
                                         {"DBEdit1", "CODIGO_ESPECIE", "DESCRICAO", Propria, false},
                                         {"DBEdit2", "CODIGO_ENTIDADE", "NOME", Propria, false}});
            // The keys behind the codes must stay too, not just the visible texts: payee 550 and
            // kind 1 are what the row would store.
            EXPECT_EQ(Acesso<Tela>::PagamentoComissao(t).Query->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger(), 550);
            EXPECT_EQ(
                Acesso<Tela>::PagamentoComissao(t).Query->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->AsInteger(),
                1);
            // Cancelling first throws away the emptied codes, so the stored criterion is the same
            // when it is read after the screen closes.
            Acesso<Tela>::PagamentoComissao(t).Query->Cancel();
            f.Close();
        });
        Acesso<Tela>::PagamentoComissao(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        sai(t);
    }));
    EXPECT_EQ(criterios(), QStringLiteral("%1:1:550:100.00").arg(empresa)) << "nothing stored";
}

TEST_F(ListasAgenteTest, TheTeamIsWrittenAtOnceAndOffersOnlyAgentsNotInIt)
{
    // The values go in by column position: the second is the agent who owns the team, 542, and the
    // third the seller, 541. A change in the table's column order would break this insert.
    exec(QStringLiteral("INSERT INTO tavro_fin.agente_vendedor VALUES (100, 542, 541)"));
    database->Commit();
    abre(542);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        EXPECT_EQ(Acesso<Tela>::AgenteVendedor(t).Query->RecordCount(), 1);
        EXPECT_EQ(Acesso<Tela>::AgenteVendedor(t).Query->FieldByName(QStringLiteral("NOME VENDEDOR"))->AsString(),
                  QStringLiteral("VENDEDOR"));
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [](TForm& f) {
            auto& d = dynamic_cast<TF_PesquisaGlobal5&>(f);
            EXPECT_FALSE(d.Query->Locate(QStringLiteral("Código"), 541)) << "already in the team";
            EXPECT_TRUE(d.Query->Locate(QStringLiteral("Código"), 542)) << "the agent itself is offered";
            ASSERT_TRUE(d.Query->Locate(QStringLiteral("Código"), 545));
            d.B_OK->click();
        });
        parte<QToolButton>(t, "SpeedButton1")->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(Acesso<Tela>::AgenteVendedor(t).Query->RecordCount(), 2);
        // The new member is already in the table for the screen's own transaction, which counts 2,
        // while the committed count below is still 1.
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM tavro_fin.agente_vendedor WHERE codigo_representante = 542")).toInt(), 2);
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_fin.agente_vendedor")).toInt(), 1)
            << "inside the panel's transaction";
        ASSERT_TRUE(Acesso<Tela>::AgenteVendedor(t).Query->Locate(QStringLiteral("CODIGO_VENDEDOR"), 541));
        // The No answer is proved by the final list. Had it deleted 541, the second click would
        // have fallen on 545 and left the team empty instead of "545".
        dialogs.expect(QStringLiteral("Deseja excluir este registro?"), Button::No);
        parte<QToolButton>(t, "SpeedButton2")->click();
        dialogs.expect(QStringLiteral("Deseja excluir este registro?"), Button::Yes);
        parte<QToolButton>(t, "SpeedButton2")->click();
        EXPECT_EQ(
            value(QStringLiteral("SELECT string_agg(codigo_vendedor::text, ',') FROM tavro_fin.agente_vendedor")).toString(),
            QStringLiteral("545"));
        sai(t);
    }));
    // sai() saves nothing of the agent's own row, yet the team change lasts, because those rows
    // were written when the buttons were clicked and only waited for the commit.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT string_agg(codigo_vendedor::text, ',') FROM tavro_fin.agente_vendedor")).toString(),
        QStringLiteral("545"))
        << "committed with the panel";
}

TEST_F(ListasAgenteTest, SubstitutesOfANewAgentAndTheirChecks)
{
    abre(500);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        dialogs.expectForm(QStringLiteral("Detalhes Suplente"), [&](TForm& f) {
            // Opening the substitute dialog for an unsaved agent first writes the agent's row, so
            // that the substitute has an agent code to refer to. At this point the row is visible
            // to value() but not yet committed.
            EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_fin.representante WHERE id_entidade = 500")).toInt(),
                      0);
            EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.representante WHERE id_entidade = 500")).toInt(), 1)
                << "the new agent stored first";
            auto* codigo = f.findChild<TDBEdit*>(QStringLiteral("DBEdit1"));
            TQuery* q = Acesso<Tela>::Suplente(t).Query;
            EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsInteger(), 500);
            // An empty code, and a code of type 'R', are refused.
            dialogs.expect(QStringLiteral("Suplente Inválido !"), Button::OK);
            EXPECT_ANY_THROW(codigo->OnExit(codigo));
            // Agent 545 exists, so this refusal comes from its type and not from a failed lookup.
            q->FieldByName(QStringLiteral("CODIGO_SUPLENTE"))->SetAsInteger(545);
            dialogs.expect(QStringLiteral("Suplente Inválido !"), Button::OK);
            EXPECT_ANY_THROW(codigo->OnExit(codigo));
            // The picker offers the substitutes of type 'P' only.
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [](TForm& p) {
                auto& d = dynamic_cast<TF_PesquisaGlobal&>(p);
                EXPECT_FALSE(d.Query->Locate(QStringLiteral("Código"), 545));
                ASSERT_TRUE(d.Query->Locate(QStringLiteral("Código"), 543));
                d.B_OK->click();
            });
            f.findChild<QToolButton*>(QStringLiteral("SpeedButton3"))->click();
            EXPECT_EQ(q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(), QStringLiteral("SUPLENTE UM"));
            EXPECT_EQ(q->FieldByName(QStringLiteral("FONE"))->AsString(), QStringLiteral("4733330000"));
            // A reversed period is refused, the dialog in edit.
            q->FieldByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(QDateTime(QDate(2026, 3, 10), QTime()));
            // QDateTime takes midnight when it is given an empty QTime, so the period runs from 10
            // March 00:00 back to 9 March 00:00.
            q->FieldByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(QDateTime(QDate(2026, 3, 9), QTime()));
            dialogs.expect(QStringLiteral("A Data Final não pode ser anterior à Data Inicial!"), Button::OK);
            f.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(q->State(), dsInsert) << "the row still being entered";
            // Equal dates are accepted; the base save commits.
            q->FieldByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(QDateTime(QDate(2026, 3, 10), QTime(18, 0)));
            // The end is now 18:00 on the starting day, so a period within a single day passes.
            f.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
        });
        parte<QToolButton>(t, "SpeedButton12")->click();
        EXPECT_TRUE(dialogs.verify());
        // This is read while the agent's screen is still open, so the dialog's save has committed
        // without waiting for the panel.
        EXPECT_EQ(
            committed(QStringLiteral("SELECT codigo_representante || '/' || codigo_suplente FROM tavro_fin.suplente")).toString(),
            QStringLiteral("500/543"));
        // The substitute already chosen is not offered again.
        dialogs.expectForm(QStringLiteral("Detalhes Suplente"), [&](TForm& f) {
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [](TForm& p) {
                auto& d = dynamic_cast<TF_PesquisaGlobal&>(p);
                EXPECT_FALSE(d.Query->Locate(QStringLiteral("Código"), 543));
                EXPECT_TRUE(d.Query->Locate(QStringLiteral("Código"), 544));
                d.B_Cancela->click();
            });
            f.findChild<QToolButton*>(QStringLiteral("SpeedButton3"))->click();
            // the pick cancelled, nothing was changed: no question on leaving
            f.findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
        });
        parte<QToolButton>(t, "SpeedButton12")->click();
        // Delete in a transaction of its own.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
        parte<QToolButton>(t, "SpeedButton10")->click();
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_fin.suplente")).toInt(), 0);
        sai(t);
    }));
    EXPECT_TRUE(dialogs.verify());
}

TEST_F(ListasAgenteTest, HostileTextStaysAValue)
{
    // Pasted into an SQL string, the quote would close the literal, the OR would hold for every
    // row and the dashes would comment out the rest. Bound as a parameter it is ordinary text that
    // matches no name, so a search must find 0 rows.
    const QString hostil = QStringLiteral("x' OR '1'='1 --");
    abre(541);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        // The handheld password is stored as typed, shown masked.
        EXPECT_EQ(parte<tavro::ui::TDBEdit>(t, "dbeSenhaPocket")->echoMode(), QLineEdit::Password);
        // The row is put in edit by hand because the fields below are set from code, with no
        // typing in a control to start the edit.
        parte<TQuery>(t, "qryRepresentante")->Edit();
        campo(t, "SENHA_POCKET")->SetAsString(hostil);
        // The manager code is bound in its check and its label's lookup.
        campo(t, "CODIGO_GERENTE")->SetAsInteger(542);
        Acesso<Tela>::dbdtCODIGO_GERENTEExit(t, parte<tavro::ui::TDBEdit>(t, "dbdtCODIGO_GERENTE"));
        EXPECT_EQ(parte<QLabel>(t, "lblGerente")->text(), QStringLiteral("GERENTE"));
        // The grid search of the manager picker with the hostile text lists nothing and fails nothing.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_PesquisaGlobal2&>(f);
            // findChild() without a name returns the first line edit it meets, so this relies on
            // the picker's search box being that one.
            d.findChild<QLineEdit*>()->setText(hostil);
            d.B_Pesquisa->click();
            EXPECT_EQ(d.Query->RecordCount(), 0);
            d.B_Cancela->click();
        });
        parte<QToolButton>(t, "B_gerente")->click();
        t.B_Grava->click();
    }));
    EXPECT_EQ(committed(QStringLiteral("SELECT senha_pocket FROM tavro_fin.representante WHERE id_entidade = 541")).toString(),
              hostil);
    // The five agents of SetUp() must all still be there, neither lost nor multiplied by the text
    // that was saved and searched.
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_fin.representante")).toInt(), 5);
}

TEST_F(ListasAgenteTest, F3InTheOrderMaximumAndThePasswordOpensTheAccountPicker)
{
    // Only one of the three accounts may be offered: 1 is the parent of the others and so not at
    // the last level, 3 is inactive, and 2, with number 201, is both active and without children.
    exec(
        QStringLiteral("INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai, "
                       "classificacao) VALUES (1, '2', 'PASSIVO', 1, NULL, '2'), (2, '201', 'COMISSOES A PAGAR', 1, 1, '2.01'), "
                       "(3, '202', 'DESATIVADA', 0, 1, '2.02')"));
    database->Commit();
    abre(541);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        // The key works on the page that shows the account's button.
        for (QWidget* w = parte<QToolButton>(t, "b_conta"); w; w = w->parentWidget())
            if (auto* pagina = qobject_cast<tavro::ui::TTabSheet*>(w))
                if (auto* pc = qobject_cast<tavro::ui::TPageControl*>(
                        pagina->parentWidget() ? pagina->parentWidget()->parentWidget() : nullptr))
                    pc->SetActivePage(pagina);
        // The loop above climbs from the button and activates each tab page on the way, so nested
        // pages are opened too. It looks for the page control two parents above a page, since a
        // widget lies between them, as the inner stack does in a QTabWidget.
        ASSERT_TRUE(parte<QToolButton>(t, "b_conta")->isVisible());
        parte<TQuery>(t, "qryRepresentante")->Edit();
        for (TDBEdit* edit : {parte<tavro::ui::TDBEdit>(t, "DBEdit6"), parte<tavro::ui::TDBEdit>(t, "dbeSenhaPocket"),
                              parte<tavro::ui::TDBEdit>(t, "DBEdit19")}) {
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), [](TForm& f) {
                auto& d = dynamic_cast<TF_PesquisaGlobal2&>(f);
                EXPECT_EQ(d.Query->RecordCount(), 1) << "last-level active accounts only";
                escolhe<TF_PesquisaGlobal2>(f, QStringLiteral("201"));
            });
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_F3);
            EXPECT_TRUE(dialogs.verify()) << edit->objectName().toStdString();
            EXPECT_EQ(campo(t, "NUMERO_CONTA")->AsString(), QStringLiteral("201"));
            EXPECT_EQ(campo(t, "DESCRICAO_CONTA")->AsString(), QStringLiteral("COMISSOES A PAGAR"));
            // Clearing the number makes the next pass prove its own pick; otherwise the 201 left
            // by the previous edit would satisfy the check.
            campo(t, "NUMERO_CONTA")->Clear();
        }
        campo(t, "NUMERO_CONTA")->SetAsString(QStringLiteral("201"));
        t.B_Grava->click();
    }));
    // The screen shows the account's number, 201, but the agent's row stores the account's key, 2.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT codigo_conta_contabil FROM tavro_fin.representante WHERE id_entidade = 541")).toInt(),
        2);
}
