#pragma once
// The entity renamed on the detail screen and its role row typed on the role screen, stored together
// by the role screen's "Grava": that save meets a lost connection at the role's write and the screen
// stays with both typed. After the host's reopen "Grava" stores the entity's name and the role's
// column once and closes the screen; where another user changed another column of the entity in the
// gap, the transaction is given up at the first "Grava" (its box says so, the typing stays on both
// screens) and the next one stores them over the other user's change, which stays. Shared by the
// role screens' tests. Header only.

#include "gravacao_perda.h"

namespace papeistest {

template <class Base> class EntidadeEPapel : public ComEspera<Base> {
protected:
    // criaLinha(id) writes the entity id with its role row; the cases take primeiro + 1 and on.
    // copiaNome: the role's column that copies the entity's name, where it has one.
    void confere(const TelaDaPerda& t, int primeiro, const std::function<void(int)>& criaLinha, const QString& valor,
                 const char* copiaNome = nullptr)
    {
        const QString tabela = QString::fromLatin1(t.tabela);
        const QString coluna = QString::fromLatin1(t.coluna);
        const QString nome = QStringLiteral("NOME TROCADO NA ENTIDADE");
        const QString doOutro = QStringLiteral("FANTASIA DO OUTRO");
        int id = primeiro;
        for (const bool outro : {false, true}) {
            SCOPED_TRACE(outro ? "another user changed the entity in the gap" : "nothing in the gap");
            criaLinha(++id);
            this->database->Commit();
            const QString entidade = QStringLiteral("FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id);
            const QString linha = QStringLiteral("FROM %1 WHERE id_entidade = %2").arg(tabela).arg(id);
            const QString fantasia = this->committed(QStringLiteral("SELECT fantasia ") + entidade).toString();
            // The role's write of the typed value held until the session is ended (the entity's write
            // copies its columns into the role's row before, outside the hold).
            this->execOutside(QStringLiteral("CREATE TRIGGER espera BEFORE UPDATE ON %1 FOR EACH ROW WHEN (NEW.%2::text = '%3') "
                                             "EXECUTE FUNCTION public.espera()")
                                  .arg(tabela, coluna, valor));
            this->abre(id);
            this->detalhe->qryEntidade->Edit();
            this->detalhe->qryEntidade->FieldByName(QStringLiteral("NOME"))->SetAsString(nome);
            bool ficou = false;
            QString mantido;
            QList<tavro::ui::SeenDialog> desistencia;
            QString aposDesistir;
            QString nomeAposDesistir;
            bool saiu = false;
            QList<tavro::ui::SeenDialog> depois;
            const bool terminou = t.abre([&](TDetailGridBase& tela) {
                auto* q = DigitaNaTela(t, false, tela, valor);
                auto encerra = tavro::test::EncerraQuandoDormir(this->db->connInfo(), this->backendPid(),
                                                                QStringLiteral("UPDATE ") + tabela);
                this->dialogs.expect(ConnectionLostText(), tavro::ui::Button::OK);
                tela.B_Grava->click();
                encerra.join();
                this->execOutside(QStringLiteral("DROP TRIGGER espera ON %1").arg(tabela));
                EXPECT_TRUE(this->dialogs.verify());
                ficou = tela.isVisible() && tela.ModalResult() != tavro::ui::mrOk;
                mantido = q->FieldByName(coluna)->AsString();
                if (outro)
                    this->execOutside(QStringLiteral("UPDATE tavro_ven.entidade SET fantasia = '%1' WHERE id_entidade = %2")
                                          .arg(doOutro)
                                          .arg(id));
                this->reconecta();
                qsizetype desde = this->dialogs.seen().size();
                if (outro) {
                    // The transaction begun again on the new session finds the entity changed: given up.
                    this->dialogs.expect(ConnectionLostText(), tavro::ui::Button::OK);
                    tela.B_Grava->click();
                    EXPECT_TRUE(this->dialogs.verify());
                    desistencia = tavro::test::CaixasDesde(this->dialogs, desde);
                    aposDesistir = q->FieldByName(coluna)->AsString();
                    nomeAposDesistir = this->detalhe->qryEntidade->FieldByName(QStringLiteral("NOME"))->AsString();
                    desde = this->dialogs.seen().size();
                }
                if (tela.isVisible() && tela.ModalResult() != tavro::ui::mrOk)
                    tela.B_Grava->click();
                EXPECT_TRUE(this->dialogs.verify());
                depois = tavro::test::CaixasDesde(this->dialogs, desde);
                saiu = tela.ModalResult() == tavro::ui::mrOk;
                if (tela.isVisible())
                    this->cancelaEdicoes(tela);
            });
            EXPECT_TRUE(this->dialogs.verify());
            EXPECT_TRUE(ficou) << "the save that met the loss kept the screen";
            EXPECT_EQ(mantido, valor) << "as typed";
            if (outro) {
                ASSERT_EQ(desistencia.size(), 1);
                EXPECT_TRUE(desistencia.first().text.contains(QStringLiteral("alteração de 1 registro(s) em TAVRO_VEN.ENTIDADE")))
                    << desistencia.first().text.toStdString();
                EXPECT_EQ(aposDesistir, valor) << "the role's typing kept after the transaction was given up";
                EXPECT_EQ(nomeAposDesistir, nome) << "the entity's typing kept after the transaction was given up";
            }
            EXPECT_TRUE(depois.isEmpty()) << (depois.isEmpty() ? std::string() : depois.first().text.toStdString());
            EXPECT_TRUE(saiu) << "the save after the reopen closed the screen";
            EXPECT_TRUE(terminou) << "the panel's reload and commit ended normally";
            EXPECT_EQ(this->committed(QStringLiteral("SELECT nome ") + entidade).toString(), nome);
            EXPECT_EQ(this->committed(QStringLiteral("SELECT fantasia ") + entidade).toString(), outro ? doOutro : fantasia)
                << "another user's change to a column the clerk did not type stays";
            EXPECT_EQ(this->committed(QStringLiteral("SELECT count(*) ") + linha).toInt(), 1);
            EXPECT_EQ(this->committed(QStringLiteral("SELECT %1 ").arg(coluna) + linha).toString(), valor);
            EXPECT_EQ(this->committed(ContaLigacoes(id, this->chave(t.papel))).toInt(), 1);
            if (copiaNome) {
                EXPECT_EQ(this->committed(QStringLiteral("SELECT %1 ").arg(QString::fromLatin1(copiaNome)) + linha).toString(),
                          nome)
                    << "the role's copy of the entity's name is the name stored";
                EXPECT_EQ(this->committed(QStringLiteral("SELECT nome_fantasia ") + linha).toString(),
                          this->committed(QStringLiteral("SELECT fantasia ") + entidade).toString())
                    << "the role's copy of the entity's trade name is the one stored";
            }
            this->fecha();
        }
    }
};

}  // namespace papeistest
