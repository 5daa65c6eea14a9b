#pragma once
// The save of a role screen whose session the server ends at one of its writes or at the role
// panel's reload or commit after it, shared by the tests of the customer screen and of the role
// screens: the box says the loss once and what was typed stays (on the screen, or kept by the panel
// for the next "Detalhe"); once the host has opened its connection again the same action stores the
// row once (one row, one link, the typed value) with no box; while the connection stays lost the
// clerk leaves by "Não", storing nothing, and the panel says nothing more. The panel's commit
// refused by the server keeps the typing the same way, and its box says so. Header only.

#include "../fixture.h"
#include "../partes.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "framework/detail_grid_base.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "support/corta_commit.h"
#include "support/encerra_durante.h"
#include "support/fecho_perda.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace papeistest {

// Where the save meets the loss: a write the server holds until the session is ended, or the role
// panel's steps after the screen's save: its reload (the session ended as the screen closes; or
// ended while the reload's read of the panel's roles waits on a lock, its first statement answered;
// or ended and opened again by the host before the reload, the transaction then begun again there,
// or given up where another session changed the role row in the gap) or its commit (held by a check
// deferred to it, its answer lost: the server undid it); or where the panel's commit is refused (a
// check deferred to it raises); or at a statement of the reload itself, the connection cut by a
// go-between as that statement's answer arrives.
enum class Etapa { Escrita, Recarga, RecargaNaLeitura, RecargaReaberta, RecargaDesistida, Confirmacao, Recusa, RecargaCortada };
struct PontoDaPerda {
    const char* nome;
    const char* tabela;  // nullptr: the role's own table (its INSERT or UPDATE)
    bool soNova;         // only the save of a new row writes there
    Etapa etapa = Etapa::Escrita;
    bool entidade = true;            // at the panel's steps: the clerk changed the entity before the role button
    const char* resposta = nullptr;  // RecargaCortada: how the statement whose answer is cut starts
};
inline const PontoDaPerda kPontosDaPerda[] = {
    {"the row", nullptr, false},
    {"the link", "tavro_ven.relacionamento_entidade", true},
    {"the panels reload", nullptr, false, Etapa::Recarga},
    {"the panels reload the entity unchanged", nullptr, false, Etapa::Recarga, false},
    {"the panels reload at its read of the roles", nullptr, false, Etapa::RecargaNaLeitura},
    {"the panels reload the entity unchanged at its read of the roles", nullptr, false, Etapa::RecargaNaLeitura, false},
    {"the panels reload on the session reopened", nullptr, false, Etapa::RecargaReaberta},
    {"the panels reload on the session reopened the entity unchanged", nullptr, false, Etapa::RecargaReaberta, false},
    {"the panels reload on the session reopened given up", nullptr, false, Etapa::RecargaDesistida},
    {"the panels reload on the session reopened given up the entity unchanged", nullptr, false, Etapa::RecargaDesistida, false},
    {"the panels commit", nullptr, false, Etapa::Confirmacao},
    {"the panels refused commit", nullptr, false, Etapa::Recusa},
    {"the panels reload at the answer to its SELECT 1", nullptr, false, Etapa::RecargaCortada, true, "SELECT 1"},
    {"the panels reload the entity unchanged at the answer to its SELECT 1", nullptr, false, Etapa::RecargaCortada, false,
     "SELECT 1"},
    // The entity's own write not in the transaction, the reload reads the entity again.
    {"the panels reload the entity unchanged at the answer to its read of the entity", nullptr, false, Etapa::RecargaCortada,
     false, "SELECT E.*, CONCAT(E.CODIGO_ENTIDADE"},
};
// A table the reload of the role panel reads and no screen under the test writes: held by another
// session's lock while the reload reads it.
inline const QString kTabelaDaLeitura = QStringLiteral("tavro_pec.assessor_pecuario");

// A check of the role's table deferred to the commit, which it holds in pg_sleep.
inline QString GatilhoNaConfirmacao(const QString& tabela)
{
    return QStringLiteral(
               "CREATE CONSTRAINT TRIGGER espera AFTER INSERT OR UPDATE ON %1 DEFERRABLE INITIALLY DEFERRED "
               "FOR EACH ROW EXECUTE FUNCTION public.espera()")
        .arg(tabela);
}
// A check of the role's table deferred to the commit that refuses it.
inline QString FuncaoRecusa()
{
    return QStringLiteral(
        "CREATE FUNCTION public.recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'recusado na confirmação'; END $$");
}
inline QString GatilhoRecusa(const QString& tabela)
{
    return QStringLiteral(
               "CREATE CONSTRAINT TRIGGER recusa AFTER INSERT OR UPDATE ON %1 DEFERRABLE INITIALLY DEFERRED "
               "FOR EACH ROW EXECUTE FUNCTION public.recusa()")
        .arg(tabela);
}

// Another session's change to a column of the role's table that no case types.
inline QString MudancaDeOutro(const char* tabela)
{
    const QString t = QString::fromLatin1(tabela);
    if (t == QLatin1String("tavro_pec.pecuarista"))
        return QStringLiteral("nr_lote_inicial = 7");
    return QStringLiteral("codigo_conta_contabil = 7");
}

// The statement counting the links of the entity id to the role of key tipo.
inline QString ContaLigacoes(int id, double tipo)
{
    return QStringLiteral(
               "SELECT count(*) FROM tavro_ven.relacionamento_entidade WHERE id_entidade = %1 AND id_tipo_entidade = %2")
        .arg(id)
        .arg(tipo);
}

// A role screen under the test.
struct TelaDaPerda {
    tavro::entities::Papel papel;
    const char* dataset;  // the role row's
    const char* tabela;   // the role's table
    const char* coluna;   // a text column the clerk types
    // Opens the screen from the detail screen's role panel and runs the action on it; true when the
    // panel's click ended normally.
    std::function<bool(const std::function<void(TDetailGridBase&)>&)> abre;
    // What else a new row needs typed before it can be saved.
    std::function<void(TQuery&)> digitaNova = {};
};

// Types valor into the role row of t on its screen (into edit when browsed; a new row also gets
// what it needs); the row's dataset.
inline TQuery* DigitaNaTela(const TelaDaPerda& t, bool nova, TDetailGridBase& tela, const QString& valor)
{
    auto* q = parte<TQuery>(tela, t.dataset);
    if (q->State() == dsBrowse)
        q->Edit();
    if (nova && t.digitaNova)
        t.digitaNova(*q);
    q->FieldByName(QString::fromLatin1(t.coluna))->SetAsString(valor);
    return q;
}

// The role screen of t opened again from the panel and saved by "Grava" (its row put into edit
// first when edita and browsed), then left by sai: whether the panel's click ended normally, what
// the row showed in t's column and whether the save closed the screen.
struct Reaberta {
    bool terminou = false;
    QString mostrado;
    bool saiu = false;
};
inline Reaberta ReabreEGrava(const TelaDaPerda& t, bool edita, const std::function<void(TDetailGridBase&)>& sai)
{
    Reaberta r;
    r.terminou = t.abre([&](TDetailGridBase& tela) {
        auto* q = parte<TQuery>(tela, t.dataset);
        r.mostrado = q->FieldByName(QString::fromLatin1(t.coluna))->AsString();
        if (edita && q->State() == dsBrowse)
            q->Edit();
        tela.B_Grava->click();
        r.saiu = tela.ModalResult() == tavro::ui::mrOk;
        sai(tela);
    });
    return r;
}

// The cases of one screen: a new row and an existing one, at each write of its save, saved again
// after the reopen or left by "Não"; at the panel's steps, saved again by the next "Detalhe" (after
// the reopen, where the connection was lost).
struct CasoDaPerda {
    bool nova;
    const PontoDaPerda* ponto;
    bool reabre;
    std::string nome() const
    {
        return tavro::test::NomeDoCaso({nova ? "new row" : "existing row", "lost at", ponto->nome,
                                        ponto->etapa != Etapa::Escrita ? "saved again by the next Detalhe"
                                        : reabre                       ? "saved again after the reopen"
                                                                       : "left by Nao while lost"});
    }
};
inline std::vector<CasoDaPerda> CasosDaPerda()
{
    std::vector<CasoDaPerda> casos;
    for (const bool nova : {true, false})
        for (const PontoDaPerda& p : kPontosDaPerda)
            for (const bool reabre : {true, false})
                // The replay is given up by another session's change to the row the screen read.
                if ((nova || !p.soNova) && (reabre || p.etapa == Etapa::Escrita) && !(nova && p.etapa == Etapa::RecargaDesistida))
                    casos.push_back({nova, &p, reabre});
    return casos;
}

inline std::string NomeDaPerda(const ::testing::TestParamInfo<CasoDaPerda>& info)
{
    return info.param.nome();
}

// A screen's fixture with the function that holds a write until the session is ended; the
// session is opened again at the end.
template <class Base> class ComEspera : public Base {
protected:
    ComEspera() { this->balconista = true; }
    void SetUp() override
    {
        Base::SetUp();
        this->comoDono(tavro::test::FuncaoEspera());
        this->database->Commit();
    }
    void TearDown() override
    {
        this->reconecta();
        Base::TearDown();
    }
};

// The fixture of one screen's cases: INSTANTIATE_TEST_SUITE_P(Perdas, Suite,
// ::testing::ValuesIn(CasosDaPerda()), NomeDaPerda).
template <class Base> class GravacaoPerda : public ComEspera<Base>, public ::testing::WithParamInterface<CasoDaPerda> {
protected:
    // The entity id is open on no screen yet; its role row exists unless c.nova. The clerk types
    // valor into the row and saves with "Grava" while the server holds the write of c.ponto and then
    // ends the session, or the save stores it and the role panel's reload or commit meets the loss.
    void confere(const TelaDaPerda& t, int id, const CasoDaPerda& c, const QString& valor)
    {
        const QString tabela = QString::fromLatin1(c.ponto->tabela ? c.ponto->tabela : t.tabela);
        const QString coluna = QString::fromLatin1(t.coluna);
        const QString linha = QStringLiteral("FROM %1 WHERE id_entidade = %2").arg(QString::fromLatin1(t.tabela)).arg(id);
        const QString antes = this->committed(QStringLiteral("SELECT %1 ").arg(coluna) + linha).toString();
        const QString fantasia =
            this->committed(QStringLiteral("SELECT fantasia FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toString();
        const QString evento = c.ponto->tabela || c.nova ? QStringLiteral("INSERT") : QStringLiteral("UPDATE");
        if (c.ponto->etapa == Etapa::Escrita)
            this->comoDono(tavro::test::GatilhoEspera(evento, tabela));
        else if (c.ponto->etapa == Etapa::Confirmacao)
            this->comoDono(GatilhoNaConfirmacao(tabela));
        else if (c.ponto->etapa == Etapa::Recusa) {
            this->comoDono(FuncaoRecusa());
            this->comoDono(GatilhoRecusa(tabela));
        }
        this->database->Commit();
        // The session through a go-between for the case, back on its own host after it.
        std::optional<PelaPonte> ponte;
        if (c.ponto->etapa == Etapa::RecargaCortada)
            ponte.emplace(*this);
        this->abre(id);
        if (c.ponto->etapa == Etapa::Escrita)
            naEscrita(t, c, valor, evento, tabela);
        else
            noPainel(t, id, c, valor, tabela, antes);
        const bool guardada = c.reabre || !c.nova;
        EXPECT_EQ(this->committed(QStringLiteral("SELECT count(*) ") + linha).toInt(), guardada ? 1 : 0);
        EXPECT_EQ(this->committed(QStringLiteral("SELECT %1 ").arg(coluna) + linha).toString(), c.reabre ? valor : antes);
        EXPECT_EQ(links(id, t.papel), guardada ? 1 : 0);
        // At the panel's steps, the entity's own change made before the role button is stored too.
        EXPECT_EQ(
            this->committed(QStringLiteral("SELECT fantasia FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toString(),
            c.ponto->etapa == Etapa::Escrita || !c.ponto->entidade ? fantasia : kFantasia);
        this->fecha();
    }

private:
    static inline const QString kFantasia = QStringLiteral("DIGITADA NA ENTIDADE");

    // The clerk's session opened again through a go-between for the life of this object, then again
    // on its own host, each time set up as the host's reopen does (reconecta).
    struct PelaPonte {
        explicit PelaPonte(GravacaoPerda& f) : fixture(f), corte(std::make_unique<tavro::test::CortaCommit>(f.db->connInfo()))
        {
            QSqlDatabase sessao = QSqlDatabase::database(f.handle.connectionName, false);
            direto = sessao.hostName();
            f.backendPid();  // the session's company, set again at each reopen
            sessao.setHostName(corte->pasta());
            f.reconecta();
            f.corte = corte.get();
        }
        ~PelaPonte()
        {
            fixture.corte = nullptr;
            QSqlDatabase::database(fixture.handle.connectionName, false).setHostName(direto);
            fixture.reconecta();
        }
        PelaPonte(const PelaPonte&) = delete;
        PelaPonte& operator=(const PelaPonte&) = delete;
        GravacaoPerda& fixture;
        std::unique_ptr<tavro::test::CortaCommit> corte;
        QString direto;
    };
    tavro::test::CortaCommit* corte = nullptr;  // the go-between of the case, while there is one

    int links(int id, tavro::entities::Papel papel) { return this->committed(ContaLigacoes(id, this->chave(papel))).toInt(); }
    // The loss at a write of the screen's save: the box says it once and the screen stays with what
    // was typed; the same "Grava" after the reopen stores it, or the clerk leaves by "Não" while
    // lost, and neither the screen's close nor the panel says the loss again.
    void naEscrita(const TelaDaPerda& t, const CasoDaPerda& c, const QString& valor, const QString& evento, const QString& tabela)
    {
        const QString coluna = QString::fromLatin1(t.coluna);
        bool ficou = false;
        bool saiu = false;
        QString mantido;
        qsizetype desde = 0;
        const bool terminou = t.abre([&](TDetailGridBase& tela) {
            auto* q = DigitaNaTela(t, c.nova, tela, valor);
            const int pid = this->backendPid();
            auto encerra = tavro::test::EncerraQuandoDormir(this->db->connInfo(), pid, evento + QLatin1Char(' ') + tabela);
            desde = this->dialogs.seen().size();
            this->dialogs.expect(ConnectionLostText(), tavro::ui::Button::OK);
            tela.B_Grava->click();
            encerra.join();
            EXPECT_TRUE(this->dialogs.verify());
            tavro::test::ConfereCaixaDaPerda(this->dialogs, desde, ConnectionLostText());
            ficou = tela.isVisible() && tela.ModalResult() != tavro::ui::mrOk;
            mantido = q->FieldByName(coluna)->AsString();
            this->execOutside(QStringLiteral("DROP TRIGGER espera ON %1").arg(tabela));
            desde = this->dialogs.seen().size();
            if (c.reabre) {
                this->reconecta();
                tela.B_Grava->click();
                EXPECT_TRUE(this->dialogs.verify());
                tavro::test::ConfereCaixaDaPerda(this->dialogs, desde);
                saiu = tela.ModalResult() == tavro::ui::mrOk;
            } else {
                this->dialogs.expect(QStringLiteral("Deseja gravar os dados?"), tavro::ui::Button::No);
                tela.close();
                saiu = !tela.isVisible();
            }
            // A screen the case failed to leave asks nothing more when the test closes it.
            if (tela.isVisible())
                this->cancelaEdicoes(tela);
        });
        EXPECT_TRUE(this->dialogs.verify());
        if (!c.reabre) {
            // The panel's reload and commit, still lost, say nothing more; the clerk signs in again.
            tavro::test::ConfereCaixaDaPerda(this->dialogs, desde);
            this->reconecta();
        }
        EXPECT_EQ(terminou, c.reabre) << "a commit that stored nothing ends the click";
        EXPECT_TRUE(ficou) << "the save that met the loss kept the screen";
        EXPECT_EQ(mantido, valor) << "as typed";
        EXPECT_TRUE(saiu);
    }

    // The screen's save stores the row (and the entity's own change, where the clerk made one) into
    // the transaction; the panel's reload or commit then meets the loss, or its commit is refused:
    // one box, which says what became of the commit (not stored; at a COMMIT sent, to be asked of the
    // server) and that the screen's typing is kept, never that it was discarded. After the reopen
    // (the server undid the commit) the next "Detalhe" opens the screen with the row as typed, and
    // its "Grava" stores it once, the entity's change with it, no box. A session the host opened
    // again before the reload, the transaction begun again there, stores it all at once, no box.
    void noPainel(const TelaDaPerda& t, int id, const CasoDaPerda& c, const QString& valor, const QString& tabela,
                  const QString& antes)
    {
        const QString coluna = QString::fromLatin1(t.coluna);
        const Etapa etapa = c.ponto->etapa;
        if (c.ponto->entidade) {
            this->detalhe->qryEntidade->Edit();
            this->detalhe->qryEntidade->FieldByName(QStringLiteral("FANTASIA"))->SetAsString(kFantasia);
        }
        const QString titulo = QString::fromUtf8(tavro::entities::InfoPapel(t.papel).titulo);
        const QString mantido = QStringLiteral("O que foi digitado na tela \"%1\"%2 foi mantido")
                                    .arg(titulo, c.ponto->entidade ? QStringLiteral(" e na entidade") : QString());
        const QString inicio = etapa == Etapa::Confirmacao ? CommitInDoubtText()
                               : etapa == Etapa::Recusa    ? QStringLiteral("Problemas ao confirmar as alterações no Banco.\r")
                                                           : ConnectionLostText();
        const bool seguiu = etapa == Etapa::RecargaReaberta;
        qsizetype desde = this->dialogs.seen().size();
        bool gravou = false;
        std::optional<tavro::test::Encerramento> encerra;
        const bool terminou = t.abre([&](TDetailGridBase& tela) {
            DigitaNaTela(t, c.nova, tela, valor);
            // The panel's box, once the screen has closed.
            if (!seguiu)
                this->dialogs.expect(inicio, tavro::ui::Button::OK);
            const int pid = this->backendPid();
            if (etapa == Etapa::Confirmacao)
                encerra.emplace(tavro::test::EncerraQuandoDormir(this->db->connInfo(), pid, QStringLiteral("COMMIT")));
            tela.B_Grava->click();
            gravou = tela.ModalResult() == tavro::ui::mrOk;
            // The reload's statement runs once the screen has closed; its answer closes the connection.
            if (etapa == Etapa::RecargaCortada)
                corte->armaNaResposta(c.ponto->resposta);
            if (etapa == Etapa::Recarga || etapa == Etapa::RecargaReaberta || etapa == Etapa::RecargaDesistida)
                this->encerraSessao();
            if (etapa == Etapa::RecargaDesistida)
                this->execOutside(QStringLiteral("UPDATE %1 SET %2 WHERE id_entidade = %3")
                                      .arg(QString::fromLatin1(t.tabela), MudancaDeOutro(t.tabela))
                                      .arg(id));
            if (etapa == Etapa::RecargaReaberta || etapa == Etapa::RecargaDesistida)
                this->reconecta();
            if (etapa == Etapa::RecargaNaLeitura)
                encerra.emplace(tavro::test::EncerraQuandoEsperar(
                    this->db->connInfo(), pid, QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(kTabelaDaLeitura),
                    QStringLiteral("FROM ") + kTabelaDaLeitura));
            this->cancelaEdicoes(tela);
        });
        if (encerra)
            encerra->join();
        EXPECT_TRUE(gravou) << "the screen's save stored the row into the transaction";
        EXPECT_TRUE(this->dialogs.verify());
        if (etapa == Etapa::RecargaCortada) {
            EXPECT_EQ(corte->cortes(), 1) << "the answer to " << c.ponto->resposta << " was cut";
        }
        if (seguiu) {
            EXPECT_TRUE(terminou) << "the transaction went on on the new session";
            tavro::test::ConfereCaixaDaPerda(this->dialogs, desde);
            return;
        }
        EXPECT_FALSE(terminou) << "the panel's step failed";
        const auto caixas = tavro::test::CaixasDesde(this->dialogs, desde);
        ASSERT_EQ(caixas.size(), 1);
        const QString caixa = caixas.first().text;
        EXPECT_TRUE(caixa.startsWith(inicio)) << caixa.toStdString();
        // Stored or not is known but at a COMMIT whose answer was lost.
        EXPECT_TRUE(caixa.contains(etapa == Etapa::Confirmacao ? mantido + QStringLiteral(" para o caso de o servidor não ter "
                                                                                          "confirmado a gravação")
                                                               : QStringLiteral("Nada foi gravado. ") + mantido))
            << caixa.toStdString();
        EXPECT_FALSE(caixa.contains(QStringLiteral("descartadas"))) << caixa.toStdString();
        // Only the role row is kept: the screen's lists are said to be done again.
        EXPECT_TRUE(caixa.contains(QStringLiteral("feitas nas listas dessa tela"))) << caixa.toStdString();
        const QString linha = QStringLiteral("FROM %1 WHERE id_entidade = %2").arg(QString::fromLatin1(t.tabela)).arg(id);
        EXPECT_EQ(this->committed(QStringLiteral("SELECT count(*) ") + linha).toInt(), c.nova ? 0 : 1) << "nothing stored";
        EXPECT_EQ(this->committed(QStringLiteral("SELECT %1 ").arg(coluna) + linha).toString(), antes);
        if (c.ponto->entidade) {
            EXPECT_EQ(this->detalhe->qryEntidade->FieldByName(QStringLiteral("FANTASIA"))->AsString(), kFantasia);
        }
        if (etapa == Etapa::Confirmacao)
            this->execOutside(QStringLiteral("DROP TRIGGER espera ON %1").arg(tabela));
        if (etapa == Etapa::Recusa)
            this->execOutside(QStringLiteral("DROP TRIGGER recusa ON %1").arg(tabela));
        else if (etapa != Etapa::RecargaDesistida)
            this->reconecta();

        // A commit the server undid is done again, unsaid, at the first use of the new session: the next
        // "Detalhe" shows the row as stored, and the clerk's edit and "Grava" store nothing twice.
        desde = this->dialogs.seen().size();
        const Reaberta r =
            ReabreEGrava(t, etapa == Etapa::Confirmacao, [this](TDetailGridBase& tela) { this->cancelaEdicoes(tela); });
        EXPECT_TRUE(r.terminou);
        EXPECT_EQ(r.mostrado, valor) << "opened again as typed";
        EXPECT_TRUE(r.saiu);
        EXPECT_TRUE(this->dialogs.verify());
        tavro::test::ConfereCaixaDaPerda(this->dialogs, desde);
    }
};

// A new role row saved over lost connections, its entity's name changed on the detail screen
// before: each "Grava" of a case, in order, then the last one with the connection back. No write
// of that work is committed before the role panel's commit (another session never sees the row
// without its link, nor the name without them), and that commit stores the name, one row and one
// link.
struct GravaDaPerda {
    const char* antes;  // before the "Grava", in order: 'E' the server ends the session, 'R' the host reopens it
    bool perdeNoLink;   // the server ends the session at the link's insert
    bool caixa;         // the clerk is shown the loss
};
struct PerdaRepetidaCaso {
    const char* nome;
    std::vector<GravaDaPerda> gravas;  // before the last one
};
inline const std::vector<PerdaRepetidaCaso>& CasosDePerdaRepetida()
{
    static const std::vector<PerdaRepetidaCaso> casos{
        {"the link lost twice, reopened after each", {{"", true, true}, {"R", true, true}}},
        {"the link lost, the session ended again before the second save", {{"", true, true}, {"RE", false, true}}},
        {"the link lost, saved again while lost", {{"", true, true}, {"", false, true}}},
        {"the session replaced under the screen unshown, then the link lost", {{"ER", true, true}}},
        {"the session replaced under the screen unshown", {{"ER", false, false}}},
    };
    return casos;
}

template <class Base> class PerdaRepetida : public ComEspera<Base> {
protected:
    void confere(const TelaDaPerda& t, int id, const QString& valor)
    {
        const QString gatilho = QStringLiteral("tavro_ven.relacionamento_entidade");
        const QString linha = QStringLiteral("FROM %1 WHERE id_entidade = %2").arg(QString::fromLatin1(t.tabela)).arg(id);
        const QString link =
            QStringLiteral("FROM tavro_ven.relacionamento_entidade WHERE id_entidade = %1 AND id_tipo_entidade = %2")
                .arg(id)
                .arg(this->chave(t.papel));
        const QString nome = QStringLiteral("SELECT nome FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id);
        const QString antes = this->committed(nome).toString();
        for (const PerdaRepetidaCaso& caso : CasosDePerdaRepetida()) {
            SCOPED_TRACE(caso.nome);
            // What another session sees before the panel's commit: none of the work.
            const auto nadaVisto = [&](const char* passo) {
                EXPECT_EQ(this->committed(QStringLiteral("SELECT count(*) ") + linha).toInt(), 0) << passo;
                EXPECT_EQ(this->committed(QStringLiteral("SELECT count(*) ") + link).toInt(), 0) << passo;
                EXPECT_EQ(this->committed(nome).toString(), antes) << passo;
            };
            this->abre(id);
            this->detalhe->qryEntidade->Edit();
            this->detalhe->qryEntidade->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("NOME NOVO"));
            bool saiu = false;
            const auto grava = [&](TDetailGridBase& tela) {
                auto* q = parte<TQuery>(tela, t.dataset);
                if (q->State() == dsBrowse)
                    q->Edit();
                if (t.digitaNova)
                    t.digitaNova(*q);
                q->FieldByName(QString::fromLatin1(t.coluna))->SetAsString(valor);
                for (size_t i = 0; i < caso.gravas.size(); ++i) {
                    const GravaDaPerda& g = caso.gravas[i];
                    SCOPED_TRACE(i);
                    for (const char* a = g.antes; *a; ++a)
                        *a == 'E' ? this->encerraSessao() : this->reconecta();
                    const qsizetype desde = this->dialogs.seen().size();
                    if (g.caixa)
                        this->dialogs.expect(ConnectionLostText(), tavro::ui::Button::OK);
                    if (g.perdeNoLink) {
                        this->execOutside(tavro::test::GatilhoEspera(QStringLiteral("INSERT"), gatilho));
                        const int pid = this->backendPid();
                        auto encerra =
                            tavro::test::EncerraQuandoDormir(this->db->connInfo(), pid, QStringLiteral("INSERT ") + gatilho);
                        tela.B_Grava->click();
                        encerra.join();
                        this->execOutside(QStringLiteral("DROP TRIGGER espera ON ") + gatilho);
                    } else {
                        tela.B_Grava->click();
                    }
                    EXPECT_TRUE(this->dialogs.verify());
                    tavro::test::ConfereCaixaDaPerda(this->dialogs, desde, g.caixa ? ConnectionLostText() : QString());
                    if (!g.caixa) {
                        // No loss met: this save was the last.
                        saiu = tela.ModalResult() == tavro::ui::mrOk;
                        nadaVisto("before the panel's commit");
                        return;
                    }
                    EXPECT_EQ(q->FieldByName(QString::fromLatin1(t.coluna))->AsString(), valor);
                    nadaVisto("after a loss");
                }
                this->reconecta();
                const qsizetype desde = this->dialogs.seen().size();
                tela.B_Grava->click();
                EXPECT_TRUE(this->dialogs.verify());
                tavro::test::ConfereCaixaDaPerda(this->dialogs, desde);
                saiu = tela.ModalResult() == tavro::ui::mrOk;
                nadaVisto("before the panel's commit");
            };
            const bool terminou = t.abre([&](TDetailGridBase& tela) {
                grava(tela);
                // A screen the case failed to leave asks nothing more when the test closes it.
                this->cancelaEdicoes(tela);
            });
            EXPECT_TRUE(terminou);
            EXPECT_TRUE(saiu);
            EXPECT_EQ(this->committed(QStringLiteral("SELECT count(*) ") + linha).toInt(), 1);
            EXPECT_EQ(this->committed(QStringLiteral("SELECT %1 ").arg(QString::fromLatin1(t.coluna)) + linha).toString(), valor);
            EXPECT_EQ(this->committed(QStringLiteral("SELECT count(*) ") + link).toInt(), 1);
            EXPECT_EQ(this->committed(nome).toString(), QStringLiteral("NOME NOVO"));
            this->fecha();
            this->reconecta();
            this->execOutside(QStringLiteral("DELETE ") + link);
            this->execOutside(QStringLiteral("DELETE ") + linha);
            this->execOutside(
                QStringLiteral("UPDATE tavro_ven.entidade SET nome = '%1' WHERE id_entidade = %2").arg(antes).arg(id));
        }
    }
};

}  // namespace papeistest
