// The exit handler of an area (AoSair) after the server ended the clerk's session: the focus
// leaving the area runs it under the guard, so that one box says the loss and nothing raises into
// Qt; a move inside the area runs nothing.

#include "../fixture.h"

#include "entities/kit/ligacoes.h"
#include "platform/db/errors.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

class LigacoesPerdaTest : public enttest::EntidadesTest {
protected:
    LigacoesPerdaTest() { balconista = true; }
    void TearDown() override
    {
        reconecta();
        EntidadesTest::TearDown();
    }
};

struct Caso {
    const char* nome;
    bool saiDaArea;
};
const Caso kCasos[] = {{"the focus leaves the area", true}, {"the focus moves inside the area", false}};

}  // namespace

TEST_F(LigacoesPerdaTest, TheExitOfAnAreaSaysTheLossOnceAndRaisesNothing)
{
    for (const Caso& k : kCasos) {
        SCOPED_TRACE(k.nome);
        QWidget janela;
        auto* layout = new QVBoxLayout(&janela);
        auto* area = new QWidget(&janela);
        auto* areaLayout = new QVBoxLayout(area);
        auto* dentro1 = new QLineEdit(area);
        auto* dentro2 = new QLineEdit(area);
        areaLayout->addWidget(dentro1);
        areaLayout->addWidget(dentro2);
        auto* fora = new QLineEdit(&janela);
        layout->addWidget(area);
        layout->addWidget(fora);
        int saidas = 0;
        tavro::entities::AoSair(area, [&] {
            ++saidas;
            value(QStringLiteral("SELECT 1"));
        });
        encerraSessao();
        const qsizetype desde = dialogs.seen().size();
        if (k.saiDaArea)
            dialogs.expect(ConnectionLostText(), tavro::ui::Button::OK);
        // As the application tells the focus's move.
        EXPECT_NO_THROW(emit qApp->focusChanged(dentro1, k.saiDaArea ? fora : dentro2));
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(saidas, k.saiDaArea ? 1 : 0);
        EXPECT_EQ(caixasDesde(desde), k.saiDaArea ? 1 : 0);
        reconecta();
    }
}
