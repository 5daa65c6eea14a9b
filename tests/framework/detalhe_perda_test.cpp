// The detail screens of both generations when the save the clerk asked for on leaving meets a lost
// connection: one box says the loss, and the screen stays open with the typed row. Once the host has
// opened its connection again, the same save stores the row once; while it stays lost, "Não" leaves,
// storing nothing, and the process goes on. An exit check that reads the database, met by the close
// over the lost connection, says the loss once and nothing is asked after it.

#include "fixture.h"
#include "support/fecho_perda.h"

#include "framework/c_detail_grid2.h"
#include "framework/c_detail_grid5.h"
#include "platform/db/errors.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "support/fecho_detalhe.h"

#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <tuple>

using namespace fwtest;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

const QString kPergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");

struct Geracao {
    const char* nome;
    const char* forma;
    TDetailGridBase* (*cria)();
};
const Geracao kGeracoes[] = {
    {"generation 2", "F_DetailGrid2", [] { return static_cast<TDetailGridBase*>(TForm::Create<TF_DetailGrid2>(nullptr)); }},
    {"generation 5", "F_DetailGrid5", [] { return static_cast<TDetailGridBase*>(TForm::Create<TF_DetailGrid5>(nullptr)); }},
};

// How the clerk leaves: "Sair", or the window's close.
struct Fecho {
    const char* nome;
    void (*fecha)(TDetailGridBase&);
};
const Fecho kFechos[] = {
    {"Sair", [](TDetailGridBase& d) { d.B_Sair->click(); }},
    {"the window's close", [](TDetailGridBase& d) { d.close(); }},
};

// The row: one of the list's changed, or a new one.
struct Linha {
    const char* nome;
    bool nova;
    QString gravada;  // the row as the save stores it
};
const Linha kLinhas[] = {
    {"a changed row", false, QStringLiteral("2:Brusque SC:SC")},
    {"a new row", true, QStringLiteral("9:Gaspar:SC")},
};

class DetalhePerdaTest : public PerdaTest, public ::testing::WithParamInterface<std::tuple<int, int, int, bool>> {
protected:
    void SetUp() override
    {
        PerdaTest::SetUp();
        // Every row the server stores, in order.
        comoDono(QStringLiteral("CREATE TABLE tavro.gravacao (n serial, linha text)"));
        comoDono(
            QStringLiteral("CREATE FUNCTION tavro.grava_cidade() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "INSERT INTO tavro.gravacao (linha) VALUES (concat_ws(':', NEW.codigo, NEW.nome, NEW.uf)); "
                           "RETURN NEW; END $$"));
        comoDono(
            QStringLiteral("CREATE TRIGGER grava_cidade AFTER INSERT OR UPDATE ON tavro.cidade FOR EACH ROW EXECUTE "
                           "FUNCTION tavro.grava_cidade()"));
        query.SetDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().SetText(QStringLiteral("SELECT codigo, nome, uf FROM tavro.cidade ORDER BY codigo"));
        update.ModifySQL().SetText(QStringLiteral("UPDATE tavro.cidade SET nome = :NOME, uf = :UF WHERE codigo = :OLD_CODIGO"));
        update.InsertSQL().SetText(QStringLiteral("INSERT INTO tavro.cidade (codigo, nome, uf) VALUES (:CODIGO, :NOME, :UF)"));
        query.SetCachedUpdates(true);
        query.SetUpdateObject(&update);
        query.Open();
        query.SetRecNo(2);
    }

    // What the server holds, read on the connection of its own: the rows stored by saves, and the
    // cities.
    QString guardado()
    {
        QSqlQuery q(outra);
        EXPECT_TRUE(q.exec(
            QStringLiteral("SELECT concat_ws('/', (SELECT coalesce(string_agg(linha, ',' ORDER BY n), '-') FROM tavro.gravacao), "
                           "(SELECT string_agg(concat_ws(':', codigo, nome, uf), ',' ORDER BY codigo) FROM tavro.cidade))")))
            << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toString() : QString();
    }

    void digita(bool nova)
    {
        if (nova) {
            query.FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(9);
            query.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Gaspar"));
            query.FieldByName(QStringLiteral("UF"))->SetAsString(QStringLiteral("SC"));
        } else {
            query.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Brusque SC"));
        }
    }

    TQuery query;
    TUpdateSQL update;
};

}  // namespace

TEST_P(DetalhePerdaTest, TheSaveOnLeavingKeepsTheTypedRowAndStoresItOnceAfterTheReopen)
{
    const Geracao& geracao = kGeracoes[std::get<0>(GetParam())];
    const Fecho& fecho = kFechos[std::get<1>(GetParam())];
    const Linha& linha = kLinhas[std::get<2>(GetParam())];
    const bool reabreAntes = std::get<3>(GetParam());
    std::unique_ptr<TDetailGridBase> detalhe(geracao.cria());
    const QString antes = guardado();
    bool ficouAberta = false;
    bool fechou = false;
    dialogs.expectForm(QString::fromLatin1(geracao.forma), [&](TForm&) {
        digita(linha.nova);
        encerra();
        qsizetype desde = dialogs.seen().size();
        dialogs.expect(kPergunta, Button::Yes);
        dialogs.expect(ConnectionLostText(), Button::OK);
        fecho.fecha(*detalhe);
        EXPECT_TRUE(dialogs.verify());
        tavro::test::ConfereCaixaDaPerda(dialogs, desde, ConnectionLostText());
        ficouAberta = detalhe->isVisible();
        // What the clerk typed is still there to be saved.
        EXPECT_TRUE(query.Editing());
        EXPECT_EQ(query.FieldByName(QStringLiteral("NOME"))->AsString().toStdString(), linha.nova ? "Gaspar" : "Brusque SC");
        desde = dialogs.seen().size();
        if (reabreAntes) {
            reabre();
            dialogs.expect(kPergunta, Button::Yes);
        } else {
            dialogs.expect(kPergunta, Button::No);
        }
        QPointer<TForm> tela(detalhe.get());
        fecho.fecha(*detalhe);
        EXPECT_TRUE(dialogs.verify());
        tavro::test::ConfereCaixaDaPerda(dialogs, desde);
        fechou = tela && !tela->isVisible();
    });
    if (linha.nova)
        detalhe->NovoRegistro(&query);
    else
        detalhe->AlteraRegistro(&query);
    EXPECT_TRUE(ficouAberta) << "the save that met the loss kept the screen";
    EXPECT_TRUE(fechou);
    EXPECT_FALSE(query.UpdatesPending());
    EXPECT_EQ(query.State(), dsBrowse);
    if (!reabreAntes) {
        EXPECT_EQ(guardado().toStdString(), antes.toStdString());
        reabre();
    } else {
        EXPECT_EQ(guardado().section(QLatin1Char('/'), 0, 0).toStdString(), linha.gravada.toStdString()) << "stored once";
    }
    // The process goes on: the screen saves on the session the host opened.
    query.Close();
    query.Open();
    dialogs.expectForm(QString::fromLatin1(geracao.forma), [&](TForm&) {
        query.FieldByName(QStringLiteral("UF"))->SetAsString(QStringLiteral("PR"));
        detalhe->B_Grava->click();
    });
    query.SetRecNo(1);
    detalhe->AlteraRegistro(&query);
    EXPECT_TRUE(guardado().section(QLatin1Char('/'), 0, 0).endsWith(QStringLiteral("1:Blumenau:PR"))) << guardado().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Detalhes, DetalhePerdaTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kGeracoes))),
                                            ::testing::Range(0, int(std::size(kFechos))),
                                            ::testing::Range(0, int(std::size(kLinhas))), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, int, int, bool>>& info) {
                             return tavro::test::NomeDoCaso(
                                 {kGeracoes[std::get<0>(info.param)].nome, kFechos[std::get<1>(info.param)].nome,
                                  kLinhas[std::get<2>(info.param)].nome,
                                  std::get<3>(info.param) ? "saved again after the reopen" : "left by Nao while lost"});
                         });

namespace {

// A detail screen of either generation whose name edit's exit check asks the database.
template <class Base> class TF_Nome_Consultado : public Base {
public:
    TF_Nome_Consultado(QWidget* owner, TDataSource* fonte) : Base(owner)
    {
        this->setObjectName(QStringLiteral("F_Nome_Consultado"));
        Edit = new tavro::ui::TDBEdit(this);
        Edit->SetDataSource(fonte);
        Edit->SetDataField(QStringLiteral("NOME"));
        this->FormLayout->addWidget(Edit);
        Edit->OnExit = [this](QObject*) {
            TQuery q;
            q.SetDatabaseName(QStringLiteral("Data_Base"));
            q.SQL().SetText(QStringLiteral("SELECT count(*) FROM tavro.recusado WHERE nome = :nome"));
            q.ParamByName(QStringLiteral("nome")).SetAsString(Edit->Field()->AsString());
            q.Open();
            if (q.Fields(0)->AsInteger() > 0)
                throw Exception(QStringLiteral("Nome recusado."));
        };
    }
    tavro::ui::TDBEdit* Edit;
};

}  // namespace

// The close over the lost connection: the check's read is the loss, one box, no question after it,
// the name kept (generation 2 asks first, its "Sim" running the check). Closed again with nothing
// typed, the screen asks first: "Sim" runs the check (the loss, one box) and, after the host's
// reopen, the check before the save, which a refusal stops; mended, the row is stored once.
TEST_F(DetalhePerdaTest, AnExitCheckThatReadsMeetsTheLossAtTheCloseOnceAndNothingIsAskedAfterIt)
{
    comoDono(QStringLiteral("CREATE TABLE tavro.recusado (nome text)"));
    TDataSource fonte;
    fonte.SetDataSet(&query);
    for (const bool g2 : {true, false}) {
        for (const bool sair : {true, false}) {
            SCOPED_TRACE(sair ? "Sair" : "the window's close");
            SCOPED_TRACE(g2 ? "generation 2" : "generation 5");
            exec(QStringLiteral("DELETE FROM tavro.recusado"));
            exec(QStringLiteral("UPDATE tavro.cidade SET nome = 'Brusque' WHERE codigo = 2"));
            exec(QStringLiteral("DELETE FROM tavro.gravacao"));
            pid = backendPid();  // the session the host opened last
            query.Close();
            query.Open();
            query.SetRecNo(2);
            std::unique_ptr<TDetailGridBase> detalhe;
            tavro::ui::TDBEdit* edit = nullptr;
            auto cria = [&](auto* d) {
                edit = d->Edit;
                detalhe.reset(d);
            };
            if (g2)
                cria(TForm::Create<TF_Nome_Consultado<TF_DetailGrid2>>(nullptr, &fonte));
            else
                cria(TForm::Create<TF_Nome_Consultado<TF_DetailGrid5>>(nullptr, &fonte));
            auto digita = [&](const QString& texto) {
                edit->selectAll();
                QTest::keyClicks(edit, texto);
            };
            // One close: what the script expects, then exactly the box that opens with caixa (none
            // when empty); the screen stays when a box was shown.
            auto fecha = [&](const QString& caixa) {
                const qsizetype desde = dialogs.seen().size();
                if (!caixa.isEmpty())
                    dialogs.expect(caixa, Button::OK);
                tavro::test::FechaDetalhe(*detalhe, sair);
                EXPECT_TRUE(dialogs.verify());
                const auto caixas = tavro::test::CaixasDesde(dialogs, desde);
                const auto outras = std::count_if(caixas.begin(), caixas.end(),
                                                  [](const auto& v) { return v.kind != tavro::ui::MsgKind::Confirmation; });
                EXPECT_EQ(outras, caixa.isEmpty() ? 0 : 1);
                if (!caixa.isEmpty()) {
                    EXPECT_TRUE(detalhe->isVisible());
                    EXPECT_EQ(edit->text(), QStringLiteral("Brusque SC"));
                }
            };
            dialogs.expectForm(QStringLiteral("F_Nome_Consultado"), [&](TForm&) {
                edit->setFocus();
                digita(QStringLiteral("Brusque SC"));
                encerra();
                // Generation 2 asks first; its "Sim" runs the check.
                if (g2)
                    dialogs.expect(kPergunta, Button::Yes);
                fecha(ConnectionLostText());
                dialogs.expect(kPergunta, Button::Yes);
                fecha(ConnectionLostText());
                reabre();
                exec(QStringLiteral("INSERT INTO tavro.recusado VALUES ('Brusque SC')"));
                dialogs.expect(kPergunta, Button::Yes);
                fecha(QStringLiteral("Nome recusado."));
                EXPECT_EQ(guardado().section(QLatin1Char('/'), 0, 0).toStdString(), "-") << "nothing stored";
                digita(QStringLiteral("Brusque SC2"));
                dialogs.expect(kPergunta, Button::Yes);
                fecha(QString());
                EXPECT_FALSE(detalhe->isVisible());
            });
            detalhe->AlteraRegistro(&query);
            EXPECT_TRUE(dialogs.verify());
            EXPECT_EQ(guardado().section(QLatin1Char('/'), 0, 0).toStdString(), "2:Brusque SC2:SC") << "stored once";
        }
    }
}
