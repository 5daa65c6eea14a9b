// The supplier screen's save after the host closed the clerk's connection and opened it again under
// the same name (as a desktop client does after a network fault) while the detail screen's
// transaction held only reads: before "Grava" or inside its save before the row's apply, once or
// twice in a row. The transaction goes on on the new session: the row is stored once with its link,
// the screen closes as saved and no box is shown.

#include "fornecedor_fixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolButton>
#include <algorithm>

using namespace fornecedortest;

namespace {

class FornecedorReaberturaTest : public FornecedorTest {
protected:
    FornecedorReaberturaTest() { balconista = true; }
    // The host's reopen; it sets the new session's company as its own connect step does.
    void reabre(int vezes)
    {
        QSqlDatabase sessao = QSqlDatabase::database(handle.connectionName, false);
        for (int i = 0; i < vezes; ++i) {
            ASSERT_TRUE(tavro::test::Reopen(sessao));
        }
        QSqlQuery q(sessao);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)")));
    }
    int mensagens(qsizetype desde) const
    {
        return static_cast<int>(std::count_if(dialogs.seen().begin() + desde, dialogs.seen().end(),
                                              [](const auto& d) { return d.what == QLatin1String("message"); }));
    }
};

}  // namespace

TEST_F(FornecedorReaberturaTest, ASupplierSavedAfterTheHostReopenedItsConnectionIsStoredOnceWithoutABox)
{
    const struct {
        const char* quando;
        bool noSave;
        int vezes;
    } casos[] = {
        {"before Grava", false, 1},
        {"twice before Grava", false, 2},
        {"inside the save, before the row's apply", true, 1},
        {"twice inside the save", true, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quando);
        exec(QStringLiteral("DELETE FROM tavro_mat.fornecedor"));
        exec(QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade"));
        database->Commit();
        const qsizetype desde = dialogs.seen().size();
        abre(500);
        bool gravado = false;
        EXPECT_TRUE(abreFornecedor([&](Tela& t) {
            define(t, "NOME_VENDEDOR", QStringLiteral("CARLOS"));
            TQuery* linha = parte<TQuery>(t, "qryFornecedor");
            if (c.noSave) {
                auto antes = linha->BeforePost;
                bool feito = false;
                linha->BeforePost = [&, antes](TDataSet* d) {
                    if (!feito) {
                        feito = true;
                        reabre(c.vezes);
                    }
                    if (antes)
                        antes(d);
                };
            } else {
                reabre(c.vezes);
            }
            t.B_Grava->click();
            gravado = t.ModalResult() == tavro::ui::mrOk;
        }));
        EXPECT_TRUE(gravado);
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(mensagens(desde), 0) << dialogs.last().text.toStdString();
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_mat.fornecedor WHERE id_entidade = 500")).toInt(), 1);
        EXPECT_EQ(stored(QStringLiteral("SELECT nome_vendedor FROM tavro_mat.fornecedor WHERE id_entidade = 500")),
                  QStringLiteral("CARLOS"));
        EXPECT_EQ(links(500, Papel::Fornecedor), 1);
        fecha();
    }
}
