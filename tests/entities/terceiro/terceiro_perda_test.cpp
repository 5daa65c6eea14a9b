// The third party screen left open after its "Grava" was refused or lost with its session, another
// user working on the staff row in the gap, then "Grava" again: the kept-row cases of the save done
// again on the screen. The screen's save commits the row itself, so no commit of the role panel
// ever holds it: the cases of the row kept by the panel do not arise.

#include "terceiro_fixture.h"
#include "../papeis/linha_retida.h"

using namespace terceirotest;

namespace {

class LinhaRetidaTerceiroTest : public papeistest::LinhaRetida<TerceiroTest> {
protected:
    papeistest::TelaDaPerda tela()
    {
        return {Papel::Terceiro, "qryFuncionario", "tavro_rh.funcionario", "CNH",
                [this](const auto& acao) { return abreTerceiro([&](Tela& t) { acao(t); }); }};
    }
    std::function<void(int)> criaLinha()
    {
        return [this](int id) {
            entidade(id, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("JOAO DA SILVA"));
            pessoal(id, id, 1, id);
            link(id, Papel::Terceiro);
        };
    }
};

}  // namespace

TEST_F(LinhaRetidaTerceiroTest, TheSaveDoneAgainOnTheScreenWritesTheStoredRowWithTheClerksChangesOnIt)
{
    confereNaTela(tela(), 920, criaLinha(), "NOME_PAI", QStringLiteral("CNH123"));
}
