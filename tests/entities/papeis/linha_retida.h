#pragma once
// The role row the role panel kept after a commit that stored nothing, opened again by the next
// "Detalhe" after another user worked on the row in the gap: the screen shows the row as the
// database now holds it with only the clerk's changes on it; a column both changed shows the
// clerk's value and one box names what the other user stored; a row removed in the gap is said and
// inserted again only when the clerk confirms; a clerk whose typing left the row as read writes
// nothing over the other user's change. Shared by the customer screen's and the role screens'
// tests. Header only.

#include "gravacao_perda.h"

namespace papeistest {

// What another session does to the role row between the refused commit and the next "Detalhe".
// DuasColunas: the column the clerk typed and one the clerk did not.
enum class NoIntervalo { Nada, MesmaColuna, OutraColuna, Exclui, DuasColunas };
struct CasoRetido {
    const char* nome;
    NoIntervalo intervalo;
    bool confirma;       // the answer to the question of a removed row
    bool igual = false;  // the clerk types the value read over it
};
inline const CasoRetido kCasosRetidos[] = {
    {"nothing in the gap", NoIntervalo::Nada, false},
    {"another user changed the column the clerk typed", NoIntervalo::MesmaColuna, false},
    {"another user changed a column the clerk did not", NoIntervalo::OutraColuna, false},
    {"another user removed the row, the clerk inserts it again", NoIntervalo::Exclui, true},
    {"another user removed the row, the clerk declines", NoIntervalo::Exclui, false},
    {"the clerk typed the value read, another user changed that column and another", NoIntervalo::DuasColunas, false, true},
};

template <class Base> class LinhaRetida : public ComEspera<Base> {
protected:
    // What the other user stores in the column the clerk types and in the other one (a screen whose
    // columns hold numbers sets its own).
    QString doOutro = QStringLiteral("DO OUTRO");
    QString naOutra = QStringLiteral("Z9");

    // criaLinha(id) writes the entity id with its role row into the host's transaction; outra is a
    // text column of the role's table the clerk does not type.
    void confere(const TelaDaPerda& t, int primeiro, const std::function<void(int)>& criaLinha, const char* outra,
                 const QString& valor)
    {
        const QString coluna = QString::fromLatin1(t.coluna);
        const QString tabela = QString::fromLatin1(t.tabela);
        this->comoDono(FuncaoRecusa());
        int id = primeiro;
        for (const CasoRetido& c : kCasosRetidos) {
            SCOPED_TRACE(c.nome);
            criaLinha(++id);
            poeLido(c, tabela, coluna, id, valor);
            this->database->Commit();
            const QString linha = QStringLiteral("FROM %1 WHERE id_entidade = %2").arg(tabela).arg(id);
            const QString antes = this->committed(QStringLiteral("SELECT %1 ").arg(coluna) + linha).toString();
            this->comoDono(GatilhoRecusa(tabela));
            this->abre(id);
            // The panel's commit is refused: the typed row is kept for the next "Detalhe".
            EXPECT_FALSE(t.abre([&](TDetailGridBase& tela) {
                DigitaNaTela(t, false, tela, valor);
                this->dialogs.expect(QStringLiteral("Problemas ao confirmar as alterações no Banco.\r"), tavro::ui::Button::OK);
                tela.B_Grava->click();
                this->cancelaEdicoes(tela);
            }));
            EXPECT_TRUE(this->dialogs.verify());
            this->comoDono(QStringLiteral("DROP TRIGGER recusa ON %1").arg(tabela));
            noIntervalo(c, tabela, coluna, outra, id);

            const qsizetype desde = this->dialogs.seen().size();
            const bool declina = c.intervalo == NoIntervalo::Exclui && !c.confirma;
            QString mostrado;
            bool saiu = false;
            // The next "Detalhe": the screen, then the box it shows as it opens.
            this->detalhe->rbTipos[int(t.papel)]->setChecked(true);
            this->dialogs.expectForm(
                QString::fromLatin1(tavro::entities::InfoPapel(t.papel).tela).mid(1), [&](tavro::ui::TForm& f) {
                    auto& tela = dynamic_cast<TDetailGridBase&>(f);
                    auto* q = parte<TQuery>(tela, t.dataset);
                    // What a screen the save left open shows.
                    if (tela.ModalResult() != tavro::ui::mrOk)
                        mostrado = q->IsEmpty() && q->State() == dsBrowse ? QString() : q->FieldByName(coluna)->AsString();
                    if (!declina) {
                        tela.B_Grava->click();
                        saiu = tela.ModalResult() == tavro::ui::mrOk;
                    }
                    this->cancelaEdicoes(tela);
                    if (tela.isVisible())
                        tela.Close();
                });
            if (c.intervalo == NoIntervalo::MesmaColuna)
                this->dialogs.expect(QStringLiteral("Outro usuário alterou"), tavro::ui::Button::OK);
            if (c.intervalo == NoIntervalo::Exclui)
                this->dialogs.expect(QStringLiteral("O registro da tela"),
                                     c.confirma ? tavro::ui::Button::Yes : tavro::ui::Button::No);
            EXPECT_TRUE(this->clicaDetalhe());
            EXPECT_TRUE(this->dialogs.verify());
            const auto caixas = tavro::test::CaixasDesde(this->dialogs, desde);
            EXPECT_EQ(mostrado, declina ? QString() : guardado(c, valor));
            confereGravada(c, caixas, tabela, coluna, outra, id, valor, saiu);
            EXPECT_EQ(antes == valor, c.igual);
            this->fecha();
        }
    }

    // The same cases on the screen itself: its "Grava" refused by the server, or lost with its
    // session (the host's new one handed over after the gap), the screen staying with the typed row;
    // another user working on the row in the gap, then "Grava" again. recusada is how the screen's
    // box of the refusal begins (a screen with no save error box of its own shows the server's text).
    void confereNaTela(const TelaDaPerda& t, int primeiro, const std::function<void(int)>& criaLinha, const char* outra,
                       const QString& valor,
                       const QString& recusada = QStringLiteral("Erro durante a gravação dos dados.\rrecusado na gravação"))
    {
        const QString coluna = QString::fromLatin1(t.coluna);
        const QString tabela = QString::fromLatin1(t.tabela);
        // The update of the row refused while the session's switch says so.
        this->comoDono(QStringLiteral(
            "CREATE FUNCTION public.recusa_na_tela() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF current_setting('tavro_teste.recusa', true) = 'sim' THEN RAISE EXCEPTION 'recusado na gravação'; END IF; "
            "RETURN NEW; END $$"));
        this->comoDono(QStringLiteral("CREATE TRIGGER recusa_na_tela BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                      "public.recusa_na_tela()")
                           .arg(tabela));
        const auto recusa = [this](bool sim) {
            this->exec(QStringLiteral("SELECT set_config('tavro_teste.recusa', '%1', false)")
                           .arg(sim ? QStringLiteral("sim") : QString()));
        };
        int id = primeiro;
        for (const bool perde : {false, true})
            for (const CasoRetido& c : kCasosRetidos) {
                SCOPED_TRACE(perde ? "the first save lost with its session" : "the first save refused");
                SCOPED_TRACE(c.nome);
                criaLinha(++id);
                poeLido(c, tabela, coluna, id, valor);
                this->database->Commit();
                const QString linha = QStringLiteral("FROM %1 WHERE id_entidade = %2").arg(tabela).arg(id);
                const QString antes = this->committed(QStringLiteral("SELECT %1 ").arg(coluna) + linha).toString();
                this->abre(id);
                QString mostrado;
                bool saiu = false;
                QList<tavro::ui::SeenDialog> caixas;
                t.abre([&](TDetailGridBase& tela) {
                    auto* q = DigitaNaTela(t, false, tela, valor);
                    if (perde) {
                        this->execOutside(tavro::test::GatilhoEspera(QStringLiteral("UPDATE"), tabela));
                        auto encerra = tavro::test::EncerraQuandoDormir(this->db->connInfo(), this->backendPid(),
                                                                        QStringLiteral("UPDATE ") + tabela);
                        this->dialogs.expect(ConnectionLostText(), tavro::ui::Button::OK);
                        tela.B_Grava->click();
                        encerra.join();
                        this->execOutside(QStringLiteral("DROP TRIGGER espera ON %1").arg(tabela));
                    } else {
                        recusa(true);
                        this->dialogs.expect(recusada, tavro::ui::Button::OK);
                        tela.B_Grava->click();
                        recusa(false);
                    }
                    EXPECT_TRUE(this->dialogs.verify());
                    ASSERT_TRUE(tela.isVisible());
                    ASSERT_EQ(q->FieldByName(coluna)->AsString(), valor) << "the failed save kept the typing";
                    noIntervalo(c, tabela, coluna, outra, id);
                    if (perde && c.intervalo == NoIntervalo::Nada) {
                        // "Grava" again while still lost: the row is read again apart from the
                        // screen's, whose typing stays when that read fails.
                        this->dialogs.expect(ConnectionLostNote(), tavro::ui::Button::OK);
                        tela.B_Grava->click();
                        EXPECT_TRUE(this->dialogs.verify());
                        ASSERT_TRUE(tela.isVisible());
                        EXPECT_EQ(q->FieldByName(coluna)->AsString(), valor) << "kept through the failed read";
                    }
                    if (perde)
                        this->reconecta();
                    const qsizetype desde = this->dialogs.seen().size();
                    if (c.intervalo == NoIntervalo::MesmaColuna)
                        this->dialogs.expect(QStringLiteral("Outro usuário alterou"), tavro::ui::Button::OK);
                    if (c.intervalo == NoIntervalo::Exclui)
                        this->dialogs.expect(QStringLiteral("O registro da tela"),
                                             c.confirma ? tavro::ui::Button::Yes : tavro::ui::Button::No);
                    tela.B_Grava->click();
                    EXPECT_TRUE(this->dialogs.verify());
                    caixas = tavro::test::CaixasDesde(this->dialogs, desde);
                    // What a screen the save left open shows.
                    if (tela.ModalResult() != tavro::ui::mrOk)
                        mostrado = q->IsEmpty() && q->State() == dsBrowse ? QString() : q->FieldByName(coluna)->AsString();
                    // The box of a column both changed stops the save for the clerk to check; the
                    // next "Grava" stores.
                    if (c.intervalo == NoIntervalo::MesmaColuna && tela.ModalResult() != tavro::ui::mrOk)
                        tela.B_Grava->click();
                    saiu = tela.ModalResult() == tavro::ui::mrOk;
                    this->cancelaEdicoes(tela);
                    if (tela.isVisible())
                        tela.Close();
                });
                EXPECT_TRUE(this->dialogs.verify());
                EXPECT_EQ(mostrado, c.intervalo == NoIntervalo::MesmaColuna ? valor : QString());
                confereGravada(c, caixas, tabela, coluna, outra, id, valor, saiu);
                EXPECT_EQ(antes == valor, c.igual);
                this->fecha();
            }
    }

private:
    // What the column the clerk typed holds once the case's save stored: the clerk's value, or the
    // other user's when the clerk's typing left the row as read.
    QString guardado(const CasoRetido& c, const QString& valor) const
    {
        const bool outroNaColuna = c.intervalo == NoIntervalo::MesmaColuna || c.intervalo == NoIntervalo::DuasColunas;
        return c.igual && outroNaColuna ? doOutro : valor;
    }
    // The row of a case whose clerk types the value read holds that value already.
    void poeLido(const CasoRetido& c, const QString& tabela, const QString& coluna, int id, const QString& valor)
    {
        if (c.igual)
            this->exec(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE id_entidade = %4").arg(tabela, coluna, valor).arg(id));
    }
    // What another session does to the row of id in the gap.
    void noIntervalo(const CasoRetido& c, const QString& tabela, const QString& coluna, const char* outra, int id)
    {
        switch (c.intervalo) {
        case NoIntervalo::Nada: break;
        case NoIntervalo::MesmaColuna:
            this->execOutside(
                QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE id_entidade = %4").arg(tabela, coluna, doOutro).arg(id));
            break;
        case NoIntervalo::OutraColuna:
            this->execOutside(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE id_entidade = %4")
                                  .arg(tabela, QString::fromLatin1(outra), naOutra)
                                  .arg(id));
            break;
        case NoIntervalo::DuasColunas:
            this->execOutside(QStringLiteral("UPDATE %1 SET %2 = '%3', %4 = '%5' WHERE id_entidade = %6")
                                  .arg(tabela, coluna, doOutro, QString::fromLatin1(outra), naOutra)
                                  .arg(id));
            break;
        case NoIntervalo::Exclui:
            this->execOutside(QStringLiteral("DELETE FROM %1 WHERE id_entidade = %2").arg(tabela).arg(id));
            break;
        }
    }
    // The boxes shown and what the database holds after the save: one box for a column both changed
    // (naming what the other user stored) or a removed row, the clerk's value stored unless declined
    // (the other user's when the clerk's typing left the row as read), the other user's change to
    // another column kept. valor is what the clerk typed.
    void confereGravada(const CasoRetido& c, const QList<tavro::ui::SeenDialog>& caixas, const QString& tabela,
                        const QString& coluna, const char* outra, int id, const QString& valor, bool saiu)
    {
        const QString linha = QStringLiteral("FROM %1 WHERE id_entidade = %2").arg(tabela).arg(id);
        const bool declina = c.intervalo == NoIntervalo::Exclui && !c.confirma;
        EXPECT_EQ(caixas.size(), c.intervalo == NoIntervalo::MesmaColuna || c.intervalo == NoIntervalo::Exclui ? 1 : 0);
        if (c.intervalo == NoIntervalo::MesmaColuna && !caixas.isEmpty()) {
            EXPECT_TRUE(caixas.first().text.contains(
                QStringLiteral("\"%1\" gravado por outro usuário; na tela, \"%2\"").arg(doOutro, valor)))
                << caixas.first().text.toStdString();
        }
        EXPECT_EQ(saiu, !declina);
        EXPECT_EQ(this->committed(QStringLiteral("SELECT count(*) ") + linha).toInt(), declina ? 0 : 1);
        if (!declina) {
            EXPECT_EQ(this->committed(QStringLiteral("SELECT %1 ").arg(coluna) + linha).toString(), guardado(c, valor));
        }
        if (c.intervalo == NoIntervalo::OutraColuna || c.intervalo == NoIntervalo::DuasColunas) {
            EXPECT_EQ(this->committed(QStringLiteral("SELECT %1 ").arg(QString::fromLatin1(outra)) + linha).toString(), naOutra)
                << "another user's change to a column the clerk did not type stays";
        }
    }
};

}  // namespace papeistest
