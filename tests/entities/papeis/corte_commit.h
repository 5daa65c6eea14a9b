#pragma once
// The save of a role screen in a transaction of its own (none of the detail screen's open, as after
// a loss it was told) whose COMMIT the server stores while the connection is cut before its answer
// arrives (a go-between closes it), shared by the customer screen's and the role screens'
// tests: the box says the outcome is to be asked of the server once the connection is back; after
// the host's reopen the next "Grava" is told, in one box, that the save was stored; one row, one
// link, the typed value, and the "Grava" after it (a new row) writes nothing twice and closes the
// screen, or its close (an existing row) asks nothing, nothing being left to save. The
// same for the role panel's commit after the screen has closed: its box says the outcome is asked
// and the typing kept meanwhile; after the reopen the next "Detalhe" is told the save was stored,
// and the one after it opens the screen on the row as stored, not on the kept one. Header only.

#include "gravacao_perda.h"
#include "support/corta_commit.h"

#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace papeistest {

// The fixture of one screen's cases, a new row and an existing one: INSTANTIATE_TEST_SUITE_P(Cortes,
// Suite, ::testing::Bool(), NomeDoCorte).
template <class Base> class CorteDoCommit : public Base, public ::testing::WithParamInterface<bool> {
protected:
    CorteDoCommit() { this->balconista = true; }
    void SetUp() override
    {
        Base::SetUp();
        // The host's connection, and each one it opens again, goes through the go-between; what
        // the set-up wrote is committed first and its transaction begun again there.
        const bool aberta = this->database->InTransaction();
        if (aberta)
            this->database->Commit();
        corte = std::make_unique<tavro::test::CortaCommit>(this->db->connInfo());
        QSqlDatabase sessao = QSqlDatabase::database(this->handle.connectionName, false);
        sessao.close();
        sessao.setHostName(corte->pasta());
        ASSERT_TRUE(tavro::test::Reopen(sessao));
        if (aberta)
            this->database->StartTransaction();
    }
    void TearDown() override
    {
        this->reconecta();
        Base::TearDown();
    }

    // The messages other than questions shown since desde.
    QStringList caixas(qsizetype desde) const
    {
        QStringList r;
        for (const auto& v : tavro::test::CaixasDesde(this->dialogs, desde))
            if (v.kind != tavro::ui::MsgKind::Confirmation)
                r << v.text;
        return r;
    }

    // The entity id is open on no screen yet; its role row exists unless nova. The clerk types valor
    // into the row and saves with "Grava"; the server stores it and the answer to its COMMIT is cut.
    void confere(const TelaDaPerda& t, int id, bool nova, const QString& valor)
    {
        const QString coluna = QString::fromLatin1(t.coluna);
        const QString linha = QStringLiteral("FROM %1 WHERE id_entidade = %2").arg(QString::fromLatin1(t.tabela)).arg(id);
        this->abre(id);
        bool ficou = false;
        bool saiu = false;
        QString mantido;
        QStringList naPerda;
        QStringList depois;
        QStringList porUltimo;
        const bool terminou = t.abre([&](TDetailGridBase& tela) {
            auto* q = DigitaNaTela(t, nova, tela, valor);
            // No transaction of the detail screen's is open (as after a loss it was told): the save
            // runs in its own and commits it.
            if (this->database->InTransaction())
                this->database->Commit();
            corte->arma();
            qsizetype desde = this->dialogs.seen().size();
            this->dialogs.expect(CommitInDoubtText(), tavro::ui::Button::OK);
            tela.B_Grava->click();
            EXPECT_TRUE(this->dialogs.verify());
            EXPECT_EQ(corte->cortes(), 1) << "the COMMIT's answer was cut";
            naPerda = caixas(desde);
            ficou = tela.isVisible() && tela.ModalResult() != tavro::ui::mrOk;
            mantido = q->FieldByName(coluna)->AsString();
            // The host opens its connection again; the next "Grava" is told the save was stored.
            this->reconecta();
            desde = this->dialogs.seen().size();
            this->dialogs.expect(CommitStoredText(), tavro::ui::Button::OK);
            tela.B_Grava->click();
            EXPECT_TRUE(this->dialogs.verify());
            depois = caixas(desde);
            // Saved once more, it writes nothing twice and the screen closes; or closed, it asks
            // nothing and closes.
            desde = this->dialogs.seen().size();
            if (tela.isVisible() && nova)
                tela.B_Grava->click();
            else if (tela.isVisible())
                tela.close();
            EXPECT_TRUE(this->dialogs.verify());
            porUltimo = caixas(desde);
            saiu = nova ? tela.ModalResult() == tavro::ui::mrOk : !tela.isVisible();
            this->cancelaEdicoes(tela);
        });
        EXPECT_TRUE(terminou);
        EXPECT_TRUE(ficou) << "the save whose answer was lost kept the screen";
        EXPECT_EQ(mantido, valor) << "as typed";
        ASSERT_EQ(naPerda.size(), 1) << naPerda.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(naPerda.first().startsWith(CommitInDoubtText())) << naPerda.first().toStdString();
        ASSERT_EQ(depois.size(), 1) << depois.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(depois.first(), CommitStoredText());
        EXPECT_TRUE(porUltimo.isEmpty()) << porUltimo.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(saiu);
        EXPECT_EQ(this->committed(QStringLiteral("SELECT count(*) ") + linha).toInt(), 1);
        EXPECT_EQ(this->committed(QStringLiteral("SELECT %1 ").arg(coluna) + linha).toString(), valor);
        EXPECT_EQ(this->committed(ContaLigacoes(id, this->chave(t.papel))).toInt(), 1);
        this->fecha();
    }

    // The entity id is open on the detail screen, its name changed there; its role row exists
    // unless nova. The clerk types valor into the row and saves with "Grava", which stores it in the
    // detail screen's transaction; the server stores the panel's commit and its answer is cut. Once
    // the clerk was told it is stored (or, sabe false, that the server cannot say: its answer is
    // refused to the new session), another session stores outro in the column: the row is not saved
    // again over it.
    void conferePainel(const TelaDaPerda& t, int id, bool nova, const QString& valor, const QString& outro, bool sabe = true)
    {
        const QString coluna = QString::fromLatin1(t.coluna);
        const QString linha = QStringLiteral("FROM %1 WHERE id_entidade = %2").arg(QString::fromLatin1(t.tabela)).arg(id);
        const QString fantasia = QStringLiteral("FANTASIA DO CORTE");
        const double tipo = this->chave(t.papel);
        const auto guardado = [&](const QString& esperado) {
            EXPECT_EQ(this->committed(QStringLiteral("SELECT count(*) ") + linha).toInt(), 1);
            EXPECT_EQ(this->committed(QStringLiteral("SELECT %1 ").arg(coluna) + linha).toString(), esperado);
            EXPECT_EQ(this->committed(ContaLigacoes(id, tipo)).toInt(), 1);
            EXPECT_EQ(this->committed(QStringLiteral("SELECT fantasia FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id))
                          .toString(),
                      fantasia);
        };
        const qsizetype inicio = this->dialogs.seen().size();
        this->abre(id);
        this->detalhe->qryEntidade->Edit();
        this->detalhe->qryEntidade->FieldByName(QStringLiteral("FANTASIA"))->SetAsString(fantasia);
        qsizetype desde = this->dialogs.seen().size();
        bool gravou = false;
        const bool terminou = t.abre([&](TDetailGridBase& tela) {
            DigitaNaTela(t, nova, tela, valor);
            tela.B_Grava->click();
            gravou = tela.ModalResult() == tavro::ui::mrOk;
            // The next COMMIT is the panel's, once the screen has closed; its box follows.
            corte->arma();
            this->dialogs.expect(CommitInDoubtText(), tavro::ui::Button::OK);
            this->cancelaEdicoes(tela);
        });
        EXPECT_TRUE(gravou) << "the screen's save stored the row into the transaction";
        EXPECT_FALSE(terminou);
        EXPECT_TRUE(this->dialogs.verify());
        EXPECT_EQ(corte->cortes(), 1) << "the COMMIT's answer was cut";
        const QStringList naPerda = caixas(desde);
        ASSERT_EQ(naPerda.size(), 1) << naPerda.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(naPerda.first().startsWith(CommitInDoubtText())) << naPerda.first().toStdString();
        EXPECT_TRUE(naPerda.first().contains(QStringLiteral("foi mantido para o caso de o servidor não ter confirmado")))
            << naPerda.first().toStdString();
        guardado(valor);

        // The host opens its connection again; the next "Detalhe" is told the save was stored, or
        // that the outcome is not known.
        this->reconecta();
        const QString semStatus = QStringLiteral("sem_status_") + this->db->name();
        const auto naSessao = [&](const QString& sql) {
            QSqlQuery q(QSqlDatabase::database(this->handle.connectionName, false));
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        };
        if (!sabe) {
            this->execOutside(QStringLiteral("CREATE ROLE %1").arg(semStatus));
            this->execOutside(QStringLiteral("GRANT %1 TO %2")
                                  .arg(semStatus, QSqlDatabase::database(this->handle.connectionName, false).userName()));
            this->execOutside(QStringLiteral("REVOKE EXECUTE ON FUNCTION pg_catalog.pg_xact_status(xid8) FROM PUBLIC"));
            naSessao(QStringLiteral("SET ROLE %1").arg(semStatus));
        }
        const QString resposta = sabe ? CommitStoredText() : CommitUnknownText();
        desde = this->dialogs.seen().size();
        this->dialogs.expect(resposta, tavro::ui::Button::OK);
        this->detalhe->rbTipos[int(t.papel)]->setChecked(true);
        this->detalhe->bbEditTipoEntidade->click();
        EXPECT_TRUE(this->dialogs.verify());
        EXPECT_EQ(caixas(desde), QStringList{resposta});
        if (!sabe) {
            // Back to the application role, as the clerk's session was.
            tavro::test::EnableRole(QSqlDatabase::database(this->handle.connectionName, false));
            this->execOutside(QStringLiteral("GRANT EXECUTE ON FUNCTION pg_catalog.pg_xact_status(xid8) TO PUBLIC"));
            this->execOutside(QStringLiteral("DROP ROLE %1").arg(semStatus));
        }
        this->execOutside(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE id_entidade = %4")
                              .arg(QString::fromLatin1(t.tabela), coluna, outro)
                              .arg(id));

        // The next one opens the screen on the row as stored; its "Grava" writes nothing twice.
        desde = this->dialogs.seen().size();
        const Reaberta r = ReabreEGrava(t, true, [this](TDetailGridBase& tela) { this->cancelaEdicoes(tela); });
        EXPECT_TRUE(r.terminou);
        EXPECT_EQ(r.mostrado, outro) << "the row as stored, nothing kept put back to save again";
        EXPECT_TRUE(r.saiu);
        EXPECT_TRUE(this->dialogs.verify());
        EXPECT_TRUE(caixas(desde).isEmpty()) << caixas(desde).join(QLatin1Char('|')).toStdString();
        guardado(outro);
        for (const QString& c : caixas(inicio))
            EXPECT_FALSE(c.contains(QStringLiteral("descartadas"))) << c.toStdString();
        this->fecha();
    }

    // The entity id open on the detail screen, its name changed there (written into the detail
    // screen's transaction as the role screen opens); its role row exists unless nova. The clerk's
    // "Grava" on the role screen is cut on its way, the server's side of the session held in its
    // transaction with its locks (as after a cable pulled): one box, the screen stays with the
    // typing. After the host's reopen the same "Grava" begins the transaction again on the new
    // session, the held one ended first rather than waited for, and closes the screen; the panel's
    // commit stores the name, one row and one link.
    void confereSessaoRetida(const TelaDaPerda& t, int id, bool nova, const QString& valor)
    {
        const QString coluna = QString::fromLatin1(t.coluna);
        const QString linha = QStringLiteral("FROM %1 WHERE id_entidade = %2").arg(QString::fromLatin1(t.tabela)).arg(id);
        const QString fantasia = QStringLiteral("FANTASIA RETIDA");
        this->abre(id);
        this->detalhe->qryEntidade->Edit();
        this->detalhe->qryEntidade->FieldByName(QStringLiteral("FANTASIA"))->SetAsString(fantasia);
        bool ficou = false;
        bool saiu = false;
        QString mantido;
        QStringList naPerda;
        QStringList depois;
        const bool terminou = t.abre([&](TDetailGridBase& tela) {
            auto* q = DigitaNaTela(t, nova, tela, valor);
            corte->retemProxima();
            qsizetype desde = this->dialogs.seen().size();
            this->dialogs.expect(ConnectionLostNote(), tavro::ui::Button::OK);
            tela.B_Grava->click();
            EXPECT_TRUE(this->dialogs.verify());
            naPerda = caixas(desde);
            ficou = tela.isVisible() && tela.ModalResult() != tavro::ui::mrOk;
            mantido = q->FieldByName(coluna)->AsString();
            this->reconecta();
            desde = this->dialogs.seen().size();
            tela.B_Grava->click();
            EXPECT_TRUE(this->dialogs.verify());
            depois = caixas(desde);
            saiu = tela.ModalResult() == tavro::ui::mrOk;
            this->cancelaEdicoes(tela);
        });
        EXPECT_TRUE(ficou) << "the save that met the loss kept the screen";
        EXPECT_EQ(mantido, valor) << "as typed";
        EXPECT_EQ(naPerda.size(), 1) << naPerda.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(depois.isEmpty()) << depois.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(saiu) << "the save after the reopen closed the screen";
        EXPECT_TRUE(terminou) << "the panel's reload and commit ended normally";
        EXPECT_EQ(this->committed(QStringLiteral("SELECT count(*) ") + linha).toInt(), 1);
        EXPECT_EQ(this->committed(QStringLiteral("SELECT %1 ").arg(coluna) + linha).toString(), valor);
        EXPECT_EQ(this->committed(ContaLigacoes(id, this->chave(t.papel))).toInt(), 1);
        EXPECT_EQ(
            this->committed(QStringLiteral("SELECT fantasia FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toString(),
            fantasia);
        this->fecha();
    }

    std::unique_ptr<tavro::test::CortaCommit> corte;
};

inline std::string NomeDoCorte(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "new_row" : "existing_row";
}

}  // namespace papeistest
