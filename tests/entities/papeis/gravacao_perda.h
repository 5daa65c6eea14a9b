#pragma once
// The save of a role screen whose session the server ends at one of its writes, shared by the
// tests of the customer screen and of the role screens: the box says the loss once and the screen
// stays with what was typed; once the host has opened its connection again the same "Grava" stores
// the row once (one row, one link, the typed value) with no box; while the connection stays lost the
// clerk leaves by "Não", storing nothing. Header only.

#include "../fixture.h"
#include "../partes.h"

#include "framework/detail_grid_base.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "support/encerra_durante.h"
#include "support/fecho_perda.h"

#include <functional>
#include <string>
#include <thread>

namespace papeistest {

// Where the save meets the loss: the write the server holds until the session is ended.
struct PontoDaPerda {
    const char* nome;
    const char* tabela;  // nullptr: the role's own table (its INSERT or UPDATE)
    bool soNova;         // only the save of a new row writes there
};
inline const PontoDaPerda kPontosDaPerda[] = {
    {"the row", nullptr, false},
    {"the link", "tavro_ven.relacionamento_entidade", true},
};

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
    // Its close reads the database: leaving while the connection is lost, a new action of the
    // clerk, says the loss in one box.
    bool fechoLe = false;
};

// The cases of one screen: a new row and an existing one, at each write of its save, saved again
// after the reopen or left by "Não".
struct CasoDaPerda {
    bool nova;
    const PontoDaPerda* ponto;
    bool reabre;
    std::string nome() const
    {
        return tavro::test::NomeDoCaso({nova ? "new row" : "existing row", "lost at", ponto->nome,
                                        reabre ? "saved again after the reopen" : "left by Nao while lost"});
    }
};
inline std::vector<CasoDaPerda> CasosDaPerda()
{
    std::vector<CasoDaPerda> casos;
    for (const bool nova : {true, false})
        for (const PontoDaPerda& p : kPontosDaPerda)
            for (const bool reabre : {true, false})
                if (nova || !p.soNova)
                    casos.push_back({nova, &p, reabre});
    return casos;
}

inline std::string NomeDaPerda(const ::testing::TestParamInfo<CasoDaPerda>& info)
{
    return info.param.nome();
}

// The fixture of one screen's cases: INSTANTIATE_TEST_SUITE_P(Perdas, Suite,
// ::testing::ValuesIn(CasosDaPerda()), NomeDaPerda).
template <class Base> class GravacaoPerda : public Base, public ::testing::WithParamInterface<CasoDaPerda> {
protected:
    void SetUp() override
    {
        Base::SetUp();
        this->exec(tavro::test::FuncaoEspera());
        this->database->Commit();
    }
    void TearDown() override
    {
        this->reconecta();
        Base::TearDown();
    }

    // The entity id is open on no screen yet; its role row exists unless c.nova. The clerk types
    // valor into the row and saves with "Grava" while the server holds the write of c.ponto and then
    // ends the session.
    void confere(const TelaDaPerda& t, int id, const CasoDaPerda& c, const QString& valor)
    {
        const QString tabela = QString::fromLatin1(c.ponto->tabela ? c.ponto->tabela : t.tabela);
        const QString coluna = QString::fromLatin1(t.coluna);
        const QString linha = QStringLiteral("FROM %1 WHERE id_entidade = %2").arg(QString::fromLatin1(t.tabela)).arg(id);
        const QString antes = this->committed(QStringLiteral("SELECT %1 ").arg(coluna) + linha).toString();
        this->exec(
            tavro::test::GatilhoEspera(c.ponto->tabela || c.nova ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"), tabela));
        this->database->Commit();
        this->abre(id);
        bool ficou = false;
        bool saiu = false;
        QString mantido;
        const bool terminou = t.abre([&](TDetailGridBase& tela) {
            auto* q = parte<TQuery>(tela, t.dataset);
            if (q->State() == dsBrowse)
                q->Edit();
            if (c.nova && t.digitaNova)
                t.digitaNova(*q);
            q->FieldByName(coluna)->SetAsString(valor);
            const int pid = this->value(QStringLiteral("SELECT pg_backend_pid()")).toInt();
            std::thread encerra(tavro::test::EncerraQuandoDormir, this->db->connInfo(), pid);
            qsizetype desde = this->dialogs.seen().size();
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
                if (t.fechoLe)
                    this->dialogs.expect(ConnectionLostText(), tavro::ui::Button::OK);
                tela.close();
                EXPECT_TRUE(this->dialogs.verify());
                tavro::test::ConfereCaixaDaPerda(this->dialogs, desde, t.fechoLe ? ConnectionLostText() : QString());
                saiu = !tela.isVisible();
                // The clerk signs in again once the screen is left.
                this->reconecta();
            }
            // A screen the case failed to leave asks nothing more when the test closes it.
            this->cancelaEdicoes(tela);
        });
        EXPECT_TRUE(terminou);
        EXPECT_TRUE(ficou) << "the save that met the loss kept the screen";
        EXPECT_EQ(mantido, valor) << "as typed";
        EXPECT_TRUE(saiu);
        const bool guardada = c.reabre || !c.nova;
        EXPECT_EQ(this->committed(QStringLiteral("SELECT count(*) ") + linha).toInt(), guardada ? 1 : 0);
        EXPECT_EQ(this->committed(QStringLiteral("SELECT %1 ").arg(coluna) + linha).toString(), c.reabre ? valor : antes);
        EXPECT_EQ(this->committed(QStringLiteral("SELECT count(*) FROM tavro_ven.relacionamento_entidade WHERE id_entidade = "
                                                 "%1 AND id_tipo_entidade = %2")
                                      .arg(id)
                                      .arg(this->chave(t.papel)))
                      .toInt(),
                  guardada ? 1 : 0);
        this->fecha();
    }
};

}  // namespace papeistest
