// The agent's customers: the list by filter with its buttons and red rows, the selection walk over
// the rows in view, exclude and reactivate of the marked assignments, the maintenance right, and
// the add-customer dialog's modes, checks and per-row commits.

#include "../partes.h"
#include "support/encerra_durante.h"
#include "support/fecho_perda.h"
#include "representante_acesso.h"
#include "representante_fixture.h"

#include "framework/pesquisa_comum.h"
#include "platform/db/database.h"
#include "platform/format/convert.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/numedit.h"

#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

using representantetest::RepresentanteTest;
using representantetest::Tela;
using tavro::ui::Button;
using tavro::ui::TForm;
using tavro::ui::TNumEdit;

namespace {

// The dialog's modes: radio button and number edit (none for "Todos").
enum Modo { Regiao, Setor, Agente, Todos, Cliente };
// Indexed by Modo, as are the two arrays below, so the five entries must keep the enum's order:
// Cliente is 4 and gives "RadioButton5", "NumEdit4" and "Label4".
const char* const kRadios[] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5"};
const char* const kEdits[] = {"NumEdit1", "NumEdit2", "NumEdit3", nullptr, "NumEdit4"};
const char* const kRotulos[] = {"Label1", "Label2", "Label3", nullptr, "Label4"};

// Seeds ten customers around agent 541 so that each rule of the list and of the dialog has a
// customer that shows it, and gives the tests short texts of the list's codes, marks and stored
// assignments to compare. The expected strings in the tests follow from these rows, so a change in
// the seed changes them.
class ClientesAgenteTest : public RepresentanteTest {
protected:
    // Builds the data from the sectors down to the assignments, moves the id sequence clear of the
    // seeded ids, gives the user the maintenance right and commits before the agent is opened.
    void SetUp() override
    {
        RepresentanteTest::SetUp();
        agente(541, 541, QStringLiteral("V"), QStringLiteral("VENDEDOR"));
        // Regions 11, 12 (sector 1) and 21 (sector 2) are the agent's; 31 (sector 2) is not. Agent
        // 542 shares region 11, agent 543 only has region 31.
        exec(QStringLiteral("INSERT INTO tavro_fin.setor_venda VALUES (1, 'LITORAL'), (2, 'SERRA'), (9, 'SEM REGIAO')"));
        // Sector 9 has no region, which makes it a sector the dialog must refuse. Sector 2 mixes a
        // region of the agent's (21) with one that is not (31).
        exec(
            QStringLiteral("INSERT INTO tavro_fin.regiao_venda (sequencial_regiao_venda, nome, sequencial_setor_venda) VALUES "
                           "(11, 'ITAJAI', 1), (12, 'BALNEARIO', 1), (21, 'LAGES', 2), (31, 'CHAPECO', 2)"));
        exec(
            QStringLiteral("INSERT INTO tavro_fin.representante (codigo_representante, razao_social, tipo_agente) VALUES "
                           "(542, 'OUTRO VENDEDOR', 'V'), (543, 'VENDEDOR OESTE', 'V')"));
        // Each row is an id, a region and an agent: (4, 11, 542) is what makes 542 an agent 541
        // may copy from, and (5, 31, 543) is what leaves 543 out.
        exec(
            QStringLiteral("INSERT INTO tavro_fin.regiao_representante VALUES (1, 11, 541), (2, 12, 541), (3, 21, 541), "
                           "(4, 11, 542), (5, 31, 543)"));
        exec(QStringLiteral(
            "INSERT INTO tavro_fin.cidade (id_cidade, descricao, uf) VALUES (1, 'ITAJAI', 'SC'), (2, 'LAGES', 'SC')"));
        // 703 has no city, to show where the list puts it. 709 lies in region 31, outside the
        // agent's. 710 has no assignment to anyone. The rest differ by the block history and the
        // assignments below.
        exec(QStringLiteral(
            "INSERT INTO tavro_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, codigo_cidade, sequencial_regiao_venda, numero) "
            "VALUES (701, 'ALFA', 'ALFA', '111', 1, 11, '1'), (702, 'BETA', 'BETA', '222', 1, 11, '2'), "
            "(703, 'GAMA', 'GAMA', '333', NULL, 12, '3'), (704, 'DELTA', 'DELTA', '444', 2, 21, '4'), "
            "(705, 'BLOQUEADO', 'BLOQUEADO', '555', 1, 11, '5'), (706, 'DESBLOQUEADO', 'DESBLOQUEADO', '666', 1, 11, '6'), "
            "(707, 'DO OUTRO EXCLUIDO', 'X', '777', 1, 12, '7'), (708, 'DO OUTRO', 'Y', '888', 2, 21, '8'), "
            "(709, 'FORA DA REGIAO', 'Z', '999', 2, 31, '9'), (710, 'LIVRE', 'W', '000', 2, 21, '10')"));
        // 705 blocked (its latest row), 706 blocked then unblocked.
        exec(QStringLiteral(
            "INSERT INTO tavro_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, tipo) VALUES "
            "(1, 705, 'D'), (2, 705, 'B'), (3, 706, 'B'), (4, 706, 'D')"));
        // Agent 541 has 701, 702 and 703 active and 704 excluded. The three active ones hold 1,
        // null and 10 in ATUALIZADO, for the red text. 707, 708 and 709 belong to agent 542, 707
        // as an excluded assignment, so copying from that agent meets all three situations.
        exec(QStringLiteral(
            "INSERT INTO tavro_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante, "
            "data_exclusao, usuario_exclusao, atualizado) VALUES "
            "(1, 701, 541, NULL, NULL, 1), (2, 702, 541, NULL, NULL, NULL), (3, 703, 541, NULL, NULL, 10), "
            "(4, 704, 541, TIMESTAMP '2025-01-02 10:00', 'ANTIGO', 0), "
            "(5, 707, 542, TIMESTAMP '2025-01-02 10:00', 'ANTIGO', 0), (6, 708, 542, NULL, NULL, 0), "
            "(7, 709, 542, NULL, NULL, 0)"));
        // The next id drawn is 101, while the seeded rows use 1 to 7. The tests rely on this: an
        // id above 100 marks an assignment the dialog stored.
        exec(QStringLiteral("SELECT setval('tavro_fin.sq_cliente_representante', 100)"));
        flagsUsuario(QStringLiteral("permite_incluir_agente = 1"));
        // Committed before the agent is opened, so the checks that read committed data from
        // another session see the seed, and a lost transaction cannot take it away.
        database->Commit();
        abre(541);
    }
    // The customers of the list in its order.
    static QString lista(Tela& t)
    {
        // Reads the grid's rows, not the query's, so it follows what the grid has loaded. Rows
        // hidden in the view are still included.
        QStringList codigos;
        for (int i = 0; i < Acesso<Tela>::DBGrid3(t)->RowCount(); ++i)
            codigos << Acesso<Tela>::DBGrid3(t)->RowValue(i, QStringLiteral("CODIGO_CLIENTE")).toString();
        return codigos.join(QLatin1Char(','));
    }
    // The selection marks of the list's rows in its order (null as 0).
    static QString marcas(Tela& t)
    {
        // A mark that was not set reads as null, which toInt turns into 0. Hidden rows are
        // included here too, which is how a test sees that the walk left one alone.
        QStringList m;
        for (int i = 0; i < Acesso<Tela>::DBGrid3(t)->RowCount(); ++i)
            m << QString::number(Acesso<Tela>::DBGrid3(t)->RowValue(i, QStringLiteral("SELECAO")).toInt());
        return m.join(QLatin1Char(','));
    }
    // The list's customers with their marks ("701:1"), by code.
    static QStringList marcadosPorCodigo(Tela& t)
    {
        // Sorted, so a comparison before and after an action does not depend on the order of the
        // list. The codes have three digits, so text order is also number order.
        QStringList m;
        for (int i = 0; i < Acesso<Tela>::DBGrid3(t)->RowCount(); ++i)
            m << Acesso<Tela>::DBGrid3(t)->RowValue(i, QStringLiteral("CODIGO_CLIENTE")).toString() + QLatin1Char(':') +
                     QString::number(Acesso<Tela>::DBGrid3(t)->RowValue(i, QStringLiteral("SELECAO")).toInt());
        m.sort();
        return m;
    }
    // Marks one customer through the list's query, as a click on its check box would leave it. The
    // customer must be in the list of the filter now chosen, and the query's cursor stays on its
    // row.
    static void marca(Tela& t, int cliente, int valor)
    {
        TQuery* q = parte<TQuery>(t, "Q_Cliente_Representante");
        // A failure here leaves this helper, not the test that called it, so the test goes on
        // without the mark.
        ASSERT_TRUE(q->Locate(QStringLiteral("CODIGO_CLIENTE"), cliente));
        q->Edit();
        q->FieldByName(QStringLiteral("SELECAO"))->SetAsInteger(valor);
        q->Post();
    }
    // The agent's customers whose assignment is active (ativos) or excluded, as the given connection sees them.
    QString atribuidos(bool ativos, bool confirmados = false)
    {
        // With no assignment to show, string_agg gives null and the result is an empty text; the
        // tests compare that with QString().
        const QString sql = QStringLiteral(
                                "SELECT string_agg(codigo_cliente::text, ',' ORDER BY codigo_cliente) FROM "
                                "tavro_fin.cliente_representante WHERE codigo_representante = 541 AND data_exclusao IS %1")
                                .arg(ativos ? QStringLiteral("NULL") : QStringLiteral("NOT NULL"));
        // The host's own session also sees what its open transaction has written; the other reads
        // committed rows alone. Asking both tells a write still pending from one already stored.
        return (confirmados ? committed(sql) : value(sql)).toString();
    }
};

}  // namespace

// Goes from the active filter to the excluded one and back, checking at each stop the rows, the
// columns the query brings and which buttons are enabled.
TEST_F(ClientesAgenteTest, TheListByFilterWithItsButtonsAndRedRows)
{
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        EXPECT_EQ(lista(t), QStringLiteral("701,702,703")) << "by city then name, a customer without a city listed last";
        // The number field tells the two filters' queries apart: it is missing from the active
        // list and present, with value 4 for customer 704, in the excluded one below.
        EXPECT_EQ(parte<TQuery>(t, "Q_Cliente_Representante")->FindField(QStringLiteral("NUMERO")), nullptr);
        EXPECT_EQ(Acesso<Tela>::DBGrid3(t)->ColumnByField(QStringLiteral("CGC"))->Title, QStringLiteral("CPF"))
            << "the entity is a natural person";
        // The query has to bring this column for the red text, but the user does not see it.
        EXPECT_FALSE(Acesso<Tela>::DBGrid3(t)->ColumnByField(QStringLiteral("ATUALIZADO"))->Visible);
        EXPECT_TRUE(Acesso<Tela>::Clientes(t).Adiciona->isEnabled());
        EXPECT_TRUE(Acesso<Tela>::Clientes(t).Exclui->isEnabled());
        EXPECT_FALSE(parte<QToolButton>(t, "b_Ativa")->isEnabled());
        // Red text for ATUALIZADO 1 only: 701 is 1, 702 null, 703 10.
        QStringList vermelhas;
        // Calls the drawing handler for each row with a cell built by hand, so the rule is tested
        // without painting. The text starts black, so a red cell can come from the handler alone.
        for (int i = 0; i < Acesso<Tela>::DBGrid3(t)->RowCount(); ++i) {
            tavro::ui::TCellDraw cell;
            cell.Row = i;
            cell.TextColor = Qt::black;
            // The row index is captured by value and the handler reads the other columns of its
            // row through this function, as it would when the grid draws.
            cell.Value = [&t, i](const QString& campo) { return Acesso<Tela>::DBGrid3(t)->RowValue(i, campo); };
            Acesso<Tela>::DBGrid3CustomDrawCell(t, Acesso<Tela>::DBGrid3(t), cell);
            if (cell.TextColor == QColor(Qt::red))
                vermelhas << Acesso<Tela>::DBGrid3(t)->RowValue(i, QStringLiteral("CODIGO_CLIENTE")).toString();
        }
        EXPECT_EQ(vermelhas.join(QLatin1Char(',')), QStringLiteral("701"));

        // "RadioButton2" lists the excluded assignments. 704 is the agent's single one; 707 is
        // excluded too, but under agent 542.
        parte<QRadioButton>(t, "RadioButton2")->click();
        EXPECT_EQ(lista(t), QStringLiteral("704"));
        EXPECT_EQ(parte<TQuery>(t, "Q_Cliente_Representante")->FieldByName(QStringLiteral("NUMERO"))->AsString(),
                  QStringLiteral("4"));
        // The buttons swap with the filter: adding and excluding belong to the active list,
        // reactivating to the excluded one.
        EXPECT_FALSE(Acesso<Tela>::Clientes(t).Adiciona->isEnabled());
        EXPECT_FALSE(Acesso<Tela>::Clientes(t).Exclui->isEnabled());
        EXPECT_TRUE(parte<QToolButton>(t, "b_Ativa")->isEnabled());
        // A tab change keeps the buttons by the filter.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsPreferencias"));
        // Coming back to the page is the risky moment: buttons set by the page alone would enable
        // "Adiciona" over the excluded list.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsClientes"));
        EXPECT_FALSE(Acesso<Tela>::Clientes(t).Adiciona->isEnabled());
        EXPECT_TRUE(parte<QToolButton>(t, "b_Ativa")->isEnabled());
        parte<QRadioButton>(t, "RadioButton1")->click();
        EXPECT_EQ(lista(t), QStringLiteral("701,702,703"));
        EXPECT_TRUE(Acesso<Tela>::Clientes(t).Exclui->isEnabled());
        EXPECT_FALSE(parte<QToolButton>(t, "b_Ativa")->isEnabled());
        sai(t);
    }));
}

// Runs select all, clear all and invert with one row hidden, reading the marks of hidden rows as
// well to show they were not touched.
TEST_F(ClientesAgenteTest, TheSelectionWalkTouchesOnlyTheRowsInView)
{
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        parte<QToolButton>(t, "b_SelecionarTodos")->click();
        EXPECT_EQ(marcas(t), QStringLiteral("1,1,1"));
        // The view hides 702 (as the grid's own filtering would): the walk leaves it alone.
        Acesso<Tela>::DBGrid3(t)->setRowHidden(1, true);
        parte<QToolButton>(t, "b_DesmarcarTodos")->click();
        // Row 1, customer 702, keeps the mark it got while it was in view.
        EXPECT_EQ(marcas(t), QStringLiteral("0,1,0"));
        marca(t, 703, 1);
        // The marks are 0,1,1 before this click. Inverting the two rows in view turns 701 to 1 and
        // 703 to 0, while the hidden 702 keeps its 1.
        parte<QToolButton>(t, "btnInverterTodosImportar")->click();
        EXPECT_EQ(marcas(t), QStringLiteral("1,1,0"));
        // 702 is marked but hidden, so an exclusion now would act on 701 and leave 702 alone.
        EXPECT_EQ(Acesso<Tela>::ClientesSelecionados(t), (QList<double>{701})) << "only rows in view count as selected";
        sai(t);
    }));
}

// Excludes with nothing marked, with the answer No and with Yes, then reactivates in two rounds.
// After the writes it compares the host's own view with the committed one, because they belong to
// the screen's transaction until it ends.
TEST_F(ClientesAgenteTest, ExcludeStampsServerTimeAndUserAndReactivateClears)
{
    // The expected stamp is the database login in upper case, asked of the same session that will
    // write it.
    const QString usuario = value(QStringLiteral("SELECT upper(session_user)")).toString();
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        // Nothing selected: the question, nothing changed, the active list again.
        dialogs.expect(QStringLiteral("Todos os clientes selecionados serão excluídos. Confirma?"), Button::Yes);
        // The question comes even with nothing marked, and Yes then writes nothing: 704 stays the
        // one excluded customer.
        Acesso<Tela>::Clientes(t).Exclui->click();
        EXPECT_EQ(atribuidos(false), QStringLiteral("704"));
        EXPECT_EQ(lista(t), QStringLiteral("701,702,703"));
        // Two selected; No changes nothing.
        marca(t, 701, 1);
        marca(t, 703, 1);
        dialogs.expect(QStringLiteral("Todos os clientes selecionados serão excluídos. Confirma?"), Button::No);
        Acesso<Tela>::Clientes(t).Exclui->click();
        EXPECT_EQ(atribuidos(false), QStringLiteral("704"));
        // Lower bound of the stamp, cut down to the whole second so that a stamp held in whole
        // seconds is not found earlier than it. clock_timestamp is used because it moves on inside
        // a transaction, where now() would stay at the transaction's start.
        const QDateTime antes =
            value(QStringLiteral("SELECT CAST(date_trunc('second', clock_timestamp()) AS timestamp)")).toDateTime();
        dialogs.expect(QStringLiteral("Todos os clientes selecionados serão excluídos. Confirma?"), Button::Yes);
        Acesso<Tela>::Clientes(t).Exclui->click();
        // Upper bound, rounded to the second. Rounding keeps the order of two moments, so a stamp
        // rounded the same way from an earlier moment cannot exceed it.
        const QDateTime depois = value(QStringLiteral("SELECT CAST(clock_timestamp() AS timestamp(0))")).toDateTime();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(atribuidos(false), QStringLiteral("701,703,704")) << "written at once";
        EXPECT_EQ(atribuidos(false, true), QStringLiteral("704")) << "inside the detail screen's transaction";
        for (int cliente : {701, 703}) {
            const QDateTime quando = value(QStringLiteral("SELECT data_exclusao FROM tavro_fin.cliente_representante "
                                                          "WHERE codigo_cliente = %1 AND codigo_representante = 541")
                                               .arg(cliente))
                                         .toDateTime();
            EXPECT_GE(quando, antes) << cliente;
            EXPECT_LE(quando, depois) << cliente;
            EXPECT_EQ(value(QStringLiteral("SELECT usuario_exclusao FROM tavro_fin.cliente_representante "
                                           "WHERE codigo_cliente = %1 AND codigo_representante = 541")
                                .arg(cliente))
                          .toString(),
                      usuario);
        }
        // The list was opened again after the exclusion: the two rows are gone, and the mark of
        // the one left is clear.
        EXPECT_EQ(lista(t), QStringLiteral("702"));
        EXPECT_EQ(marcas(t), QStringLiteral("0")) << "marks lost on reopen";

        // Reactivate two of the three excluded; "Ativa" stays while rows remain.
        parte<QRadioButton>(t, "RadioButton2")->click();
        // 701 is in ITAJAI, 704 in LAGES and 703 has no city, which gives this order.
        EXPECT_EQ(lista(t), QStringLiteral("701,704,703"));
        marca(t, 701, 1);
        marca(t, 704, 1);
        dialogs.expect(QStringLiteral("Todos os clientes selecionados serão ativados novamente. Confirma?"), Button::Yes);
        parte<QToolButton>(t, "b_Ativa")->click();
        EXPECT_EQ(atribuidos(false), QStringLiteral("703"));
        // Reactivating has to clear the user along with the date: of the three excluded rows, 703
        // alone still holds a user.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_representante WHERE codigo_representante = 541 "
                                       "AND usuario_exclusao IS NOT NULL"))
                      .toInt(),
                  1);
        EXPECT_EQ(lista(t), QStringLiteral("703")) << "not reopened: the reactivated rows left the list";
        EXPECT_TRUE(parte<QToolButton>(t, "b_Ativa")->isEnabled());
        marca(t, 703, 1);
        dialogs.expect(QStringLiteral("Todos os clientes selecionados serão ativados novamente. Confirma?"), Button::Yes);
        parte<QToolButton>(t, "b_Ativa")->click();
        // With the last row reactivated the list is empty, and "Ativa" goes off with it.
        EXPECT_EQ(atribuidos(false), QString());
        EXPECT_FALSE(parte<QToolButton>(t, "b_Ativa")->isEnabled());
        sai(t);
    }));
    // Read after the screen has closed, from the other session.
    EXPECT_EQ(atribuidos(true, true), QStringLiteral("701,702,703,704")) << "seen at the panel's commit";
}

// "Exclui" and "Ativa" over two selected customers, the server ending the session while the second
// one's write is held: nothing of the first stays in the transaction the host opens again, the box
// says the operation was not done, and the action done again writes each customer once.
TEST_F(ClientesAgenteTest, ABulkActionLostAtALaterCustomerLeavesNoneOfItAndDoneAgainWritesEachOnce)
{
    // The table has no key on purpose: a customer written twice leaves two rows. It is created
    // outside the host's session, so it outlasts the loss of that session's transaction.
    execOutside(QStringLiteral("CREATE TABLE public.escritas (codigo_cliente numeric)"));
    // The note is written in the transaction that does the update, so a rollback removes it
    // together with the update it tells of.
    execOutside(
        QStringLiteral("CREATE FUNCTION public.anota() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "INSERT INTO public.escritas VALUES (NEW.codigo_cliente); RETURN NEW; END $$"));
    execOutside(
        QStringLiteral("CREATE TRIGGER anota AFTER UPDATE ON tavro_fin.cliente_representante FOR EACH ROW "
                       "EXECUTE FUNCTION public.anota()"));
    // Holds the update of 703 for up to 60 seconds and lets 701 through, so the session ends with
    // the first customer written and the second one's write under way.
    execOutside(QStringLiteral("CREATE FUNCTION public.espera_703() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                               "IF NEW.codigo_cliente = 703 THEN %1 PERFORM pg_sleep(60); END IF; RETURN NEW; END $$")
                    .arg(tavro::test::AnotaEscrita()));
    struct Caso {
        const char* nome;
        bool ativa;
        // The agent's excluded customers before the action, which must also be the state after the
        // loss, and below it the state once the action is done again.
        const char* excluidosAntes;
        const char* excluidosDepois;
    };
    const Caso casos[] = {
        {"Exclui", false, "704", "701,703,704"},
        {"Ativa", true, "701,703,704", "704"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // "Ativa" needs both customers excluded. This update comes before the notes are emptied,
        // since it writes notes itself, and before the holding trigger exists, since 703 would
        // make it sleep.
        if (c.ativa)
            execOutside(
                QStringLiteral("UPDATE tavro_fin.cliente_representante SET data_exclusao = TIMESTAMP '2025-01-02 10:00', "
                               "usuario_exclusao = 'ANTIGO' WHERE codigo_cliente IN (701, 703)"));
        execOutside(QStringLiteral("DELETE FROM public.escritas"));
        // Created anew in each case, because it is dropped halfway through so that the second try
        // can finish.
        execOutside(
            QStringLiteral("CREATE TRIGGER espera BEFORE UPDATE ON tavro_fin.cliente_representante FOR EACH ROW "
                           "EXECUTE FUNCTION public.espera_703()"));
        const QString pergunta = c.ativa ? QStringLiteral("Todos os clientes selecionados serão ativados novamente. Confirma?")
                                         : QStringLiteral("Todos os clientes selecionados serão excluídos. Confirma?");
        // Declared outside the screen's callback because the lambda below uses it; it gets its
        // value once the screen is open.
        QToolButton* botao = nullptr;
        // One press of the button with its boxes registered first: the question, then the loss box
        // when the session is about to be ended.
        const auto age = [&](bool perde) {
            dialogs.expect(pergunta, Button::Yes);
            if (perde)
                dialogs.expect(ConnectionLostText(), Button::OK);
            botao->click();
        };
        ASSERT_TRUE(abreAgente([&](Tela& t) {
            botao = c.ativa ? parte<QToolButton>(t, "b_Ativa") : Acesso<Tela>::Clientes(t).Exclui;
            // The excluded list must be chosen before marking, since the marks are set on rows of
            // the list on show.
            if (c.ativa)
                parte<QRadioButton>(t, "RadioButton2")->click();
            marca(t, 701, 1);
            marca(t, 703, 1);
            const QStringList antes = marcadosPorCodigo(t);
            // Remembers how many boxes were shown so far, so the check of the loss box looks at
            // those of this action alone.
            const qsizetype desde = dialogs.seen().size();
            // Runs beside the test and must start before the click, which does not come back while
            // the server holds the update. It is given the host's backend and the start of the
            // statement to look for.
            auto encerra = tavro::test::EncerraQuandoDormir(db->connInfo(), backendPid(),
                                                            QStringLiteral("UPDATE tavro_fin.cliente_representante"));
            age(true);
            // The watcher has to finish before the trigger is dropped and the session opened
            // again, so it cannot act on the second try.
            encerra.join();
            // Without this the second try would be held at 703 as well.
            execOutside(QStringLiteral("DROP TRIGGER espera ON tavro_fin.cliente_representante"));
            EXPECT_TRUE(dialogs.verify());
            tavro::test::ConfereCaixaDaPerda(dialogs, desde, ConnectionLostText());
            // The checks that follow read through the host's session, which the server has ended,
            // so it is opened again first.
            reconecta();
            ForgetShownConnectionLosses();
            EXPECT_EQ(atribuidos(false), QString::fromLatin1(c.excluidosAntes)) << "nothing of the first customer stays";
            // 701 had left a note before the loss; zero notes show that its write was rolled back
            // and not just hidden.
            EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM public.escritas")).toInt(), 0);
            // The marks are still there, so the second try needs no new selection.
            EXPECT_EQ(marcadosPorCodigo(t), antes) << "the list and its selection as before the action";
            // Done again as the box says.
            age(false);
            EXPECT_TRUE(dialogs.verify());
            EXPECT_EQ(atribuidos(false), QString::fromLatin1(c.excluidosDepois));
            // No DISTINCT in the query, so a repeated write would show as "701,701,703".
            EXPECT_EQ(value(QStringLiteral("SELECT string_agg(codigo_cliente::text, ',' ORDER BY codigo_cliente) "
                                           "FROM public.escritas"))
                          .toString(),
                      QStringLiteral("701,703"))
                << "each customer written once";
            sai(t);
        }));
        EXPECT_EQ(atribuidos(false, true), QString::fromLatin1(c.excluidosDepois)) << "stored at the panel's commit";
    }
}

// Tries the three maintenance buttons with customers marked and expects the refusal box in place
// of the question or dialog each would open.
TEST_F(ClientesAgenteTest, WithoutTheRightNothingChanges)
{
    // Takes back the right the fixture gave, before the screen is opened.
    flagsUsuario(QStringLiteral("permite_incluir_agente = 0"));
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        // Marked on purpose: a button that passed over the check would then have rows to change,
        // and the counts at the end would show it.
        parte<QToolButton>(t, "b_SelecionarTodos")->click();
        for (QToolButton* botao :
             {Acesso<Tela>::Clientes(t).Adiciona, Acesso<Tela>::Clientes(t).Exclui, parte<QToolButton>(t, "b_Ativa")}) {
            // "Ativa" is enabled under the excluded filter alone, and changing the filter brings
            // another list that needs its own marks.
            if (botao == parte<QToolButton>(t, "b_Ativa")) {
                parte<QRadioButton>(t, "RadioButton2")->click();
                parte<QToolButton>(t, "b_SelecionarTodos")->click();
            }
            dialogs.expect(QStringLiteral("Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas!"), Button::OK);
            botao->click();
            EXPECT_TRUE(dialogs.verify()) << botao->objectName().toStdString();
        }
        EXPECT_EQ(atribuidos(true), QStringLiteral("701,702,703"));
        EXPECT_EQ(atribuidos(false), QStringLiteral("704"));
        sai(t);
    }));
}

// Opens the dialog once for each case, picks the mode, types the value, presses "B_OK" and
// compares the committed assignments and the list. The rows a case stored are deleted at its end,
// so the cases share one seed and one opening of the screen.
TEST_F(ClientesAgenteTest, TheDialogsModesChecksAndAssignments)
{
    struct Caso {
        Modo modo;
        int valor;
        // Null also means the exit handler is not called, which leaves the check to "B_OK".
        const char* nome;       // the label after the exit check
        const char* mensagens;  // the refusal (the dialog stays open)
        const char* inseridos;  // the customers assigned, committed
    };
    // How the results come about: region 11 holds 701, 702, 705 and 706; two are assigned and 705
    // is blocked, which leaves 706. Sector 2 takes region 21 but not 31, so 709 stays out, and 704
    // is an excluded pair. Agent 542 gives 707 and 708, the first although its assignment to 542
    // is excluded, and not 709. Customer 705, asked for by its own code, is accepted although
    // blocked.
    const Caso casos[] = {
        // Required values.
        {Cliente, 0, nullptr, "Cliente não Informado!", ""},
        {Regiao, 0, nullptr, "Região de Venda não Informada!", ""},
        {Setor, 0, nullptr, "Setor de Entrega não Informado!", ""},
        {Agente, 0, nullptr, "Agente não Informado!", ""},
        // Exit checks.
        {Regiao, 31, nullptr, "Região de Venda Inválida!", ""},
        {Setor, 9, nullptr, "Setor de Entrega Inválido!", ""},
        {Agente, 543, nullptr, "Representante Inválido!", ""},
        {Agente, 541, nullptr, "Representante Inválido!", ""},
        {Cliente, 701, nullptr, "Cliente Inválido!", ""},  // already assigned
        {Cliente, 704, nullptr, "Cliente Inválido!", ""},  // excluded: reactivated, never doubled
        {Cliente, 709, nullptr, "Cliente Inválido!", ""},  // outside the agent's regions
        // Assignments: blocked customers skipped, excluded pairs never re-added.
        {Regiao, 11, "ITAJAI", nullptr, "706"},
        {Setor, 2, "SERRA", nullptr, "708,710"},
        {Todos, 0, nullptr, nullptr, "706,707,708,710"},
        {Agente, 542, "OUTRO VENDEDOR", nullptr, "707,708"},
        {Cliente, 705, "BLOQUEADO", nullptr, "705"},
    };
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        for (const Caso& c : casos) {
            const std::string rotulo = std::to_string(int(c.modo)) + "/" + std::to_string(c.valor);
            dialogs.expectForm(QStringLiteral("Adiciona Cliente"), [&](TForm& f) {
                // Choosing the mode is what enables its edit, so it comes before the value.
                f.findChild<QRadioButton*>(QString::fromLatin1(kRadios[c.modo]))->click();
                if (kEdits[c.modo]) {
                    auto* e = f.findChild<TNumEdit*>(QString::fromLatin1(kEdits[c.modo]));
                    EXPECT_TRUE(e->isEnabled()) << rotulo;
                    e->SetValue(c.valor);
                    // The handler is called by hand since no focus moves here. The refusal cases
                    // skip it, so their box comes from pressing "B_OK" and shows that the button
                    // checks the value itself.
                    if (c.nome) {
                        ASSERT_TRUE(roda([e] { e->OnExit(e); }));
                        EXPECT_EQ(f.findChild<QLabel*>(QString::fromLatin1(kRotulos[c.modo]))->text(), QString::fromUtf8(c.nome))
                            << rotulo;
                    }
                }
                if (c.mensagens)
                    dialogs.expect(QString::fromUtf8(c.mensagens), Button::OK);
                f.findChild<QToolButton*>(QStringLiteral("B_OK"))->click();
                // A refusal leaves the dialog open and an assignment closes it. "B_Sair" is
                // pressed in the first case, or the click that opened the dialog would not come
                // back.
                if (f.isVisible())
                    f.findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
            });
            Acesso<Tela>::Clientes(t).Adiciona->click();
            EXPECT_TRUE(dialogs.verify()) << rotulo;
            // COALESCE turns "no rows" into an empty text, to match the empty string of the
            // refusal cases. Reading committed rows shows the dialog does not wait for the
            // screen's own commit.
            EXPECT_EQ(
                committed(QStringLiteral("SELECT COALESCE(string_agg(codigo_cliente::text, ',' ORDER BY codigo_cliente), '') "
                                         "FROM tavro_fin.cliente_representante WHERE id_cliente_representante > 100"))
                    .toString(),
                QString::fromLatin1(c.inseridos))
                << rotulo;
            // Three active customers plus those assigned, counted as commas plus one:
            // "706,707,708,710" has three commas, so 3 + 3 + 1 = 7. An empty text adds nothing and
            // leaves 3.
            EXPECT_EQ(parte<TQuery>(t, "Q_Cliente_Representante")->RecordCount(),
                      3 + QString::fromLatin1(c.inseridos).count(QLatin1Char(',')) + (*c.inseridos ? 1 : 0))
                << "the list reopened: " << rotulo;
            exec(QStringLiteral("DELETE FROM tavro_fin.cliente_representante WHERE id_cliente_representante > 100"));
        }
        sai(t);
    }));
}

// Presses the search button of each mode, compares the codes offered with those the agent may use,
// picks one and checks that the dialog took its code and name. Two callbacks are nested, one for
// the dialog and one for the search it opens.
TEST_F(ClientesAgenteTest, ThePickersOfferOnlyWhatTheAgentMayAssign)
{
    struct Caso {
        Modo modo;
        const char* botao;
        const char* dialogo;
        // Sorted as numbers, whatever order the search itself shows.
        const char* oferta;  // the codes offered, sorted
        int escolha;
        const char* nome;
    };
    // Region 31 and sector 9 are not offered because the agent has no region there, and agent 543
    // because it shares none. Of the customers, 701 to 704 already have a row with this agent and
    // 709 is outside its regions.
    const Caso casos[] = {
        {Regiao, "SpeedButton1", "F_PesquisaGlobal", "11,12,21", 21, "LAGES"},
        {Setor, "SpeedButton2", "F_PesquisaGlobal", "1,2", 1, "LITORAL"},
        {Agente, "SpeedButton3", "F_PesquisaGlobal5", "542", 542, "OUTRO VENDEDOR"},
        // Not yet assigned (active or excluded) and in the agent's regions; a blocked one too.
        {Cliente, "SpeedButton4", "F_PesquisaGlobal5", "705,706,707,708,710", 706, "DESBLOQUEADO"},
    };
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        for (const Caso& c : casos) {
            dialogs.expectForm(QStringLiteral("Adiciona Cliente"), [&](TForm& f) {
                auto* e = f.findChild<TNumEdit*>(QString::fromLatin1(kEdits[c.modo]));
                EXPECT_FALSE(e->isEnabled()) << "\"Todos\" first";
                f.findChild<QRadioButton*>(QString::fromLatin1(kRadios[c.modo]))->click();
                // Registered inside the first dialog's callback, just before the button that opens
                // the search, because the search runs within that click.
                dialogs.expectForm(QString::fromLatin1(c.dialogo), [&c](TForm& p) {
                    // The cast to a reference throws if the form is not a search dialog, so the
                    // test stops there instead of reading a wrong object.
                    auto& d = dynamic_cast<tavro::framework::TPesquisaBase&>(p);
                    QStringList codigos;
                    // The code is the first field in each of these searches.
                    for (d.Query->First(); !d.Query->Eof(); d.Query->Next())
                        codigos << d.Query->Fields(0)->AsString();
                    std::sort(codigos.begin(), codigos.end(),
                              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
                    EXPECT_EQ(codigos.join(QLatin1Char(',')), QString::fromLatin1(c.oferta)) << c.botao;
                    // The walk above ended past the last row, so the cursor is put on the chosen
                    // one before "B_OK" takes it.
                    ASSERT_TRUE(d.Query->Locate(d.Query->Fields(0)->FieldName(), c.escolha));
                    d.B_OK->click();
                });
                f.findChild<QToolButton*>(QString::fromLatin1(c.botao))->click();
                // The code and the name arrive straight from the search, with no exit handler
                // called by the test.
                EXPECT_EQ(e->Value(), c.escolha) << c.botao;
                EXPECT_EQ(f.findChild<QLabel*>(QString::fromLatin1(kRotulos[c.modo]))->text(), QString::fromUtf8(c.nome))
                    << c.botao;
                f.findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
            });
            Acesso<Tela>::Clientes(t).Adiciona->click();
            EXPECT_TRUE(dialogs.verify()) << c.botao;
        }
        // Four picks were made and each dialog was left by "B_Sair": choosing in a search stores
        // nothing by itself.
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_representante WHERE id_cliente_representante > 100"))
                .toInt(),
            0)
            << "cancelled: nothing assigned";
        sai(t);
    }));
}

TEST_F(ClientesAgenteTest, AFailingRowKeepsTheRowsCommittedBeforeIt)
{
    exec(
        QStringLiteral("CREATE FUNCTION public.recusa_cliente() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF NEW.codigo_cliente = 708 THEN RAISE EXCEPTION 'cliente recusado'; END IF; RETURN NEW; END $$"));
    exec(
        QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON tavro_fin.cliente_representante FOR EACH ROW "
                       "EXECUTE FUNCTION public.recusa_cliente()"));
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        dialogs.expectForm(QStringLiteral("Adiciona Cliente"), [&](TForm& f) {
            dialogs.expect(QStringLiteral("cliente recusado"), Button::OK);
            f.findChild<QToolButton*>(QStringLiteral("B_OK"))->click();
            // The dialog is still open after the error, so it has to be left by hand.
            f.findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
        });
        Acesso<Tela>::Clientes(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        // 710 is missing as well: the run stops at the refused row and does not go on to the next
        // one.
        EXPECT_EQ(committed(QStringLiteral("SELECT string_agg(codigo_cliente::text, ',' ORDER BY codigo_cliente) "
                                           "FROM tavro_fin.cliente_representante WHERE id_cliente_representante > 100"))
                      .toString(),
                  QStringLiteral("706,707"))
            << "the rows before the failing third one stay";
        // 706 and 707 are in ITAJAI and come by name after ALFA and BETA; 703, without a city,
        // stays last.
        EXPECT_EQ(lista(t), QStringLiteral("701,702,706,707,703"));
        sai(t);
    }));
}

TEST_F(ClientesAgenteTest, AnAgentWithoutRegionsGetsNone)
{
    // Deleted before the screen is opened, so the dialog finds the agent already without regions.
    exec(QStringLiteral("DELETE FROM tavro_fin.regiao_representante WHERE codigo_representante = 541"));
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        // "B_OK" alone is enough: with nothing to assign the dialog closes without a box, and a
        // box that did come up would have no answer registered here.
        dialogs.expectForm(QStringLiteral("Adiciona Cliente"),
                           [&](TForm& f) { f.findChild<QToolButton*>(QStringLiteral("B_OK"))->click(); });
        Acesso<Tela>::Clientes(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        // Read in the host's own session, so a row written but not yet committed would be counted
        // too.
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente_representante WHERE id_cliente_representante > 100"))
                .toInt(),
            0);
        sai(t);
    }));
}
