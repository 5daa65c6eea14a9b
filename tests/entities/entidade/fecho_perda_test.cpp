// The entity screens closed after the clerk's session was ended by the server: the list and the
// detail screen, closed by "Sair" and by the window's close. The process goes
// on, the screen closes, at most one box says the loss (the list's naming its preferences), and
// nothing is stored.

#include "../papeis/papeis_fixture.h"

#include "entities/entidade/u_entidade2.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "platform/db/errors.h"

#include <QAbstractButton>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <functional>
#include <tuple>

using papeistest::PapeisTest;
using tavro::entities::Papel;
using tavro::ui::TForm;

namespace {

// How the clerk closes the screen.
struct Fecho {
    const char* nome;
    void (*fecha)(TForm&);
};

const Fecho kFechos[] = {
    {"Sair", [](TForm& f) { f.findChild<QAbstractButton*>(QStringLiteral("B_Sair"))->click(); }},
    {"the window's close", [](TForm& f) { f.close(); }},
};

class FechoPerdaTest : public PapeisTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    using Acao = std::function<void(TForm&)>;

    // The screens as the clerk opens them; acao runs while the screen is shown.
    void abreLista(const Acao& acao)
    {
        dialogs.expectForm(QStringLiteral("F_Entidade2"), acao);
        pid = value(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        EXPECT_TRUE(roda([] { tavro::entities::ExEntidade2(true); }));
    }
    void abreDetalhe(const Acao& acao)
    {
        dialogs.expectForm(QStringLiteral("F_Entidade2_Detalhe"), acao);
        pid = value(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        EXPECT_TRUE(roda([] { AbreDetalheEntidade(nullptr, 700, false, QStringLiteral("A")); }));
    }

protected:
    void SetUp() override
    {
        PapeisTest::SetUp();
        entidade(700, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FRIGORIFICO PERDIDO"));
    }
    void TearDown() override
    {
        // The fixture's last statements find a session that answers.
        QSqlDatabase sessao = QSqlDatabase::database(handle.connectionName, false);
        sessao.close();
        sessao.open();
        PapeisTest::TearDown();
    }
    // The server ends the clerk's session, then the clerk closes f.
    void encerraEFecha(TForm& f)
    {
        execOutside(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid));
        QPointer<TForm> tela(&f);
        kFechos[std::get<1>(GetParam())].fecha(f);
        ficouAberta = tela && tela->isVisible();
    }
    // The messages shown from the desde-th on.
    QList<tavro::ui::SeenDialog> caixas(qsizetype desde) const
    {
        QList<tavro::ui::SeenDialog> r;
        for (qsizetype i = desde; i < dialogs.seen().size(); ++i)
            if (dialogs.seen()[i].what == QLatin1String("message"))
                r << dialogs.seen()[i];
        return r;
    }
    // What a close might have stored: preferences, the entities' names, role links.
    QString guardado()
    {
        return committed(QStringLiteral("SELECT (SELECT count(*) FROM tavro.preferencia_usuario) || '/' || "
                                        "(SELECT string_agg(nome || fantasia, ',') FROM tavro_ven.entidade) || '/' || "
                                        "(SELECT count(*) FROM tavro_ven.relacionamento_entidade)"))
            .toString();
    }

    int pid = 0;
    bool ficouAberta = true;
};

// The box of the entity's transaction, gone with the session.
const QString kDescartadas = QStringLiteral("Problemas ao confirmar as alterações no Banco.\rAs alterações foram descartadas.");

// A screen kind: its opener and the start of the one box its close shows, with the loss's text.
struct Tela {
    const char* nome;
    void (FechoPerdaTest::*abre)(const FechoPerdaTest::Acao&);
    QString caixa;
};

const Tela kTelas[] = {
    {"the list", &FechoPerdaTest::abreLista, QStringLiteral("As preferências da tela \"Entidade\" não foram salvas.")},
    {"the detail screen", &FechoPerdaTest::abreDetalhe, kDescartadas},
};

}  // namespace

TEST_P(FechoPerdaTest, TheScreenClosesAndSaysTheLossAtMostOnce)
{
    const Tela& tela = kTelas[std::get<0>(GetParam())];
    SCOPED_TRACE(tela.nome);
    SCOPED_TRACE(kFechos[std::get<1>(GetParam())].nome);
    const QString antes = guardado();
    const qsizetype desde = dialogs.seen().size();
    (this->*tela.abre)([&](TForm& f) {
        dialogs.expect(tela.caixa, tavro::ui::Button::OK);
        encerraEFecha(f);
    });
    EXPECT_TRUE(dialogs.verify());
    EXPECT_FALSE(ficouAberta);
    const auto vistas = caixas(desde);
    ASSERT_LE(vistas.size(), 1);
    for (const auto& v : vistas) {
        EXPECT_TRUE(v.text.contains(ConnectionLostText())) << v.text.toStdString();
        if (!tela.caixa.isEmpty()) {
            EXPECT_TRUE(v.text.startsWith(tela.caixa)) << v.text.toStdString();
        }
    }
    if (!tela.caixa.isEmpty()) {
        EXPECT_EQ(vistas.size(), 1);
    }
    EXPECT_EQ(guardado(), antes);
}

INSTANTIATE_TEST_SUITE_P(Telas, FechoPerdaTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kTelas))),
                                            ::testing::Range(0, int(std::size(kFechos)))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             QString nome = QString::fromLatin1(kTelas[std::get<0>(info.param)].nome) + QLatin1Char('_') +
                                            QString::fromLatin1(kFechos[std::get<1>(info.param)].nome);
                             nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return nome.toStdString();
                         });
