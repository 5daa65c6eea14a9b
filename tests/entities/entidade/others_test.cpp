// The change log and the pending pre-registrations.

#include "../fixture.h"

#include "entities/entidade/u_consulta_pre_cadastro_entidade.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/entidade/u_historico_entidade.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <set>

using namespace tavro::entities;
using enttest::EntidadesTest;
using tavro::ui::Button;
using tavro::ui::MsgKind;

namespace {

// Gathers the distinct values of one column by walking the whole dataset. A set drops order and
// duplicates, so a comparison with it cannot notice a row listed twice. The walk leaves the cursor
// past the last row: callers that need a row must position again with First or Locate.
std::set<QString> coluna(TDataSet* d, const char* campo)
{
    std::set<QString> r;
    for (d->First(); !d->Eof(); d->Next())
        r.insert(d->FieldByName(QString::fromLatin1(campo))->AsString());
    return r;
}

void digitaData(tavro::ui::TEdit* e, const QString& texto)
{
    e->ShowValue(texto);
}

}  // namespace

// One form serves all the cases, so each case sets both dates and the table before it runs the
// search. A case either succeeds and is judged by the fields listed, or is refused with one box.
TEST_F(EntidadesTest, ChangeLogByPeriodAndTable)
{
    entidade(1, QStringLiteral("J"), QStringLiteral("45723174000110"));
    papel(1, Papel::Cliente);
    // The rows sit on the edges of the filter. 23:59 on the 10th still belongs to a period ending
    // that day, 00:00 on the 11th does not. Key '999' is not the entity created above, and
    // TAVRO_FIS.OUTRA is left out even when all tables are asked for.
    exec(
        QStringLiteral("INSERT INTO tavro.parametro_log (data_alteracao, usuario, nome_tabela, chave_tabela, nome_campo, "
                       "valor_anterior, valor_atual) VALUES "
                       "('2026-03-10 08:00', 'ANA', 'TAVRO_FIN.CLIENTE', '1', 'LIMITE_CREDITO', '0', '10'), "
                       "('2026-03-10 23:59', 'ANA', 'TAVRO_VEN.ENTIDADE', '1', 'NOME', 'A', 'B'), "
                       "('2026-03-11 00:00', 'BIA', 'TAVRO_FIN.CLIENTE', '1', 'UF', 'SC', 'PR'), "
                       "('2026-03-10 09:00', 'BIA', 'TAVRO_FIN.CLIENTE', '999', 'UF', 'SC', 'PR'), "
                       "('2026-03-10 10:00', 'BIA', 'TAVRO_FIS.OUTRA', '1', 'UF', 'SC', 'PR')"));
    auto* tela = tavro::ui::TForm::Create<TF_Historico_Entidade>(nullptr);
    tela->show();
    // Traced: the 10th alone with all tables gives LIMITE_CREDITO (08:00) and NOME (23:59). The
    // 10th to the 11th with only TAVRO_FIN.CLIENTE loses NOME, which is logged under another
    // table, and gains UF from 00:00 on the 11th.
    const struct {
        const char* inicial;
        const char* final;
        const char* tabela;
        // Null means that the search must succeed; otherwise it is the text of the box that must
        // stop it.
        const char* mensagem;
        std::set<QString> campos;
    } cases[] = {
        {"10/03/2026", "10/03/2026", "<<TODAS>>", nullptr, {QStringLiteral("LIMITE_CREDITO"), QStringLiteral("NOME")}},
        {"10/03/2026", "11/03/2026", "TAVRO_FIN.CLIENTE", nullptr, {QStringLiteral("LIMITE_CREDITO"), QStringLiteral("UF")}},
        {"", "10/03/2026", "<<TODAS>>", "Informe uma data inicial e final.", {}},
        {"11/03/2026", "10/03/2026", "<<TODAS>>", "A data inicial não pode ser maior que a data final.", {}},
    };
    for (const auto& c : cases) {
        digitaData(tela->dtAlteracaoInicial, QString::fromLatin1(c.inicial));
        digitaData(tela->dtAlteracaoFinal, QString::fromLatin1(c.final));
        tela->cboTabela->setCurrentText(QString::fromLatin1(c.tabela));
        // The answer has to be queued before the handler runs, since the box comes up inside it.
        if (c.mensagem)
            dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
        const bool ok = roda([&] { tela->b_executaClick(nullptr); });
        EXPECT_EQ(ok, c.mensagem == nullptr) << c.inicial;
        if (ok) {
            EXPECT_EQ(coluna(tela->MainTable, "NOME_CAMPO"), c.campos) << c.inicial << " " << c.tabela;
            // coluna left the cursor at the end, so go back to a row before reading a field.
            tela->MainTable->First();
            EXPECT_EQ(tela->MainTable->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsInteger(), 1);
        } else {
            EXPECT_EQ(dialogs.last().kind, MsgKind::Information);
        }
    }
    tela->Free();
}

namespace {

// Starts from three pre-registrations and one search form. A test sets the user's flag, calls abre
// once and then localiza for each search; the form is kept in tela so that TearDown can free it
// even when a test stops early.
class PreCadastroTest : public EntidadesTest {
protected:
    void SetUp() override
    {
        EntidadesTest::SetUp();
        setupUsuario();
        // Row 1 is pending and belongs to the session's user, row 2 is pending and belongs to
        // somebody else, row 3 is the user's own but has situation 'C' and must stay out of the
        // lists. Using upper(session_user) keeps the ownership right whichever login the test runs
        // under.
        exec(
            QStringLiteral("INSERT INTO tavro_ven.entidade_pre_cadastro (id_entidade_pre_cadastro, razao_social, endereco, "
                           "endereco_numero, endereco_bairro, cidade, cep, uf, tipo_entidade, cpf_cnpj, rg_inscricao, "
                           "situacao, usuario_criacao) VALUES "
                           "(1, 'MINHA LTDA', 'RUA XV DE NOVEMBRO', '1', 'CENTRO', 'BLUMENAU', '89010-025', 'SC', 'J', "
                           "'11222333000181', 'ISENTO', 'P', upper(session_user)), "
                           "(2, 'DE OUTRO LTDA', 'RUA', '2', 'CENTRO', 'BLUMENAU', '89010-025', 'SC', 'F', '52998224725', "
                           "'ISENTO', 'P', 'OUTRO'), "
                           "(3, 'CANCELADA LTDA', 'RUA', '3', 'CENTRO', 'BLUMENAU', '89010-025', 'SC', 'J', '1', 'ISENTO', "
                           "'C', upper(session_user))"));
    }
    void TearDown() override
    {
        // The form goes first, because the base class then takes away the database its datasets
        // work on. It is null when the test ended before abre.
        if (tela)
            tela->Free();
        EntidadesTest::TearDown();
    }
    void abre()
    {
        tela = tavro::ui::TForm::Create<TF_ConsultaPreCadastroEntidade>(nullptr);
        tela->show();
    }
    void localiza()
    {
        ASSERT_TRUE(roda([&] { tela->B_LocalizaClick(nullptr); }));
    }
    TF_ConsultaPreCadastroEntidade* tela = nullptr;
};

}  // namespace

// The flag changes between searches of one open form, so a search has to read it afresh instead of
// keeping what it found when the form opened.
TEST_F(PreCadastroTest, OwnRowsOrEveryonesByTheUsersFlag)
{
    abre();
    EXPECT_TRUE(tela->MainTable->Active() == false || tela->MainTable->IsEmpty());  // empty until the first search
    localiza();
    EXPECT_TRUE(coluna(tela->MainTable, "RAZAO_SOCIAL").empty());  // no employee row: nothing
    // This first call also inserts the employee row whose absence made the previous search come
    // back empty.
    flagsUsuario(QStringLiteral("permite_efetivar_pre_cad_entid = 0"));
    localiza();
    EXPECT_EQ(coluna(tela->MainTable, "RAZAO_SOCIAL"), (std::set<QString>{QStringLiteral("MINHA LTDA")}));
    flagsUsuario(QStringLiteral("permite_efetivar_pre_cad_entid = 1"));
    localiza();
    EXPECT_EQ(coluna(tela->MainTable, "RAZAO_SOCIAL"),
              (std::set<QString>{QStringLiteral("MINHA LTDA"), QStringLiteral("DE OUTRO LTDA")}));
    // The 14 digits of row 1 and the 11 digits of row 2 get different masks, so one search checks
    // both.
    EXPECT_EQ(coluna(tela->MainTable, "CPF_CNPJ_FORMATADO"),
              (std::set<QString>{QStringLiteral("11.222.333/0001-81"), QStringLiteral("529.982.247-25")}));
    // A search on the upper-case value, the text bound.
    tela->cmbCampo->setCurrentText(QStringLiteral("Razão Social"));
    tela->cmbOperador->setCurrentText(QStringLiteral("Iniciado"));
    // Typed in lower case, yet it must find 'DE OUTRO LTDA'; 'MINHA LTDA' does not begin with it
    // and drops out.
    tela->edtConteudo->setText(QStringLiteral("de o"));
    localiza();
    EXPECT_EQ(coluna(tela->MainTable, "RAZAO_SOCIAL"), (std::set<QString>{QStringLiteral("DE OUTRO LTDA")}));
}

// B_CancelarClick opens the reason form, and the callback queued beforehand plays the clerk in it:
// two refused reasons, then an accepted one. The database and the list are checked after the
// handler returns.
TEST_F(PreCadastroTest, CancellationNeedsAReasonOfTenCharacters)
{
    // Row 2 was created by another user, so it is listed, and can be located, only with the flag
    // at 1.
    flagsUsuario(QStringLiteral("permite_efetivar_pre_cad_entid = 1"));
    abre();
    localiza();
    ASSERT_TRUE(tela->MainTable->Locate(QStringLiteral("ID_ENTIDADE_PRE_CADASTRO"), 2));
    dialogs.expectForm(QStringLiteral("F_PreCadastroEntidadeMotivoCancelamento"), [this](tavro::ui::TForm& f) {
        auto& d = static_cast<TF_PreCadastroEntidadeMotivoCancelamento&>(f);
        const struct {
            const char* motivo;
            const char* mensagem;
        } cases[] = {
            {"   ", "ATENÇÃO! O Motivo de Cancelamento deve ser preenchido."},
            {" 123456789 ", "ATENÇÃO! O Motivo de Cancelamento deve conter no mínimo 10 (dez) caracteres."},
        };
        // Blanks do not count: the first reason is empty once trimmed, and the second has 11
        // characters but only 9 without its outer spaces, one short of the minimum.
        for (const auto& c : cases) {
            d.mmMotivoCancelamento->setPlainText(QString::fromLatin1(c.motivo));
            dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
            d.B_Confirmar->click();
            // A refusal leaves the form open so that the reason can be corrected.
            EXPECT_TRUE(d.isVisible());
        }
        d.mmMotivoCancelamento->clear();
        d.mmMotivoCancelamento->setFocus();
        // Sent as key strokes because typing is what turns the text to upper case. The 9 letters
        // plus the '!' make exactly 10 characters, the shortest reason accepted.
        QTest::keyClicks(d.mmMotivoCancelamento, QStringLiteral("duplicado"));
        QTest::keyClicks(d.mmMotivoCancelamento, QStringLiteral("!"));
        EXPECT_EQ(d.mmMotivoCancelamento->toPlainText(), QStringLiteral("DUPLICADO!"));
        dialogs.expect(QStringLiteral("Deseja Confirmar o cancelamento do Pré Cadastro de Cliente?"), Button::OK);
        d.B_Confirmar->click();
    });
    ASSERT_TRUE(roda([&] { tela->B_CancelarClick(nullptr); }));
    // One read checks both columns: 'C' followed by the reason. In SQL a null on either side would
    // make the whole result null and fail the comparison.
    EXPECT_EQ(value(QStringLiteral("SELECT situacao || motivo_cancelamento FROM tavro_ven.entidade_pre_cadastro "
                                   "WHERE id_entidade_pre_cadastro = 2"))
                  .toString(),
              QStringLiteral("CDUPLICADO!"));
    EXPECT_FALSE(value(QStringLiteral("SELECT data_cancelamento FROM tavro_ven.entidade_pre_cadastro "
                                      "WHERE id_entidade_pre_cadastro = 2"))
                     .isNull());
    // Gone from the list after the automatic search.
    EXPECT_EQ(coluna(tela->MainTable, "RAZAO_SOCIAL"), (std::set<QString>{QStringLiteral("MINHA LTDA")}));
}

// The successful run is judged by the entity the detail form shows and by the link stored on the
// pre-registration; the failing run by its box and by the link staying empty.
TEST_F(PreCadastroTest, EffectivationCreatesTheEntityAndOpensIt)
{
    flagsUsuario(QStringLiteral("permite_efetivar_pre_cad_entid = 1"));
    abre();
    localiza();
    ASSERT_TRUE(tela->MainTable->Locate(QStringLiteral("ID_ENTIDADE_PRE_CADASTRO"), 1));
    // Filled by the callback; it stays 0 if the detail form never opens, which the check after the
    // handler catches.
    int aberta = 0;
    dialogs.expectForm(QStringLiteral("F_Entidade2_Detalhe"), [&](tavro::ui::TForm& f) {
        auto& d = static_cast<TF_Entidade2_Detalhe&>(f);
        aberta = d.qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger();
        EXPECT_EQ(d.situacao, QStringLiteral("A"));
        EXPECT_EQ(d.qryEntidade->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("MINHA LTDA"));
        f.Close();
    });
    ASSERT_TRUE(roda([&] { tela->B_EfetivarClick(nullptr); }));
    EXPECT_GT(aberta, 0);
    // Read through the second connection, so the link must have been committed and not just
    // written in the open transaction.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT id_entidade FROM tavro_ven.entidade_pre_cadastro WHERE id_entidade_pre_cadastro = 1"))
            .toInt(),
        aberta);
    // A failing package: its message, the pre-registration as it was.
    exec(QStringLiteral(
        "UPDATE tavro_ven.entidade_pre_cadastro SET situacao = 'P', id_entidade = NULL WHERE id_entidade_pre_cadastro = 2"));
    // The blank document is what makes this effectivation fail.
    exec(QStringLiteral("UPDATE tavro_ven.entidade_pre_cadastro SET cpf_cnpj = ' ' WHERE id_entidade_pre_cadastro = 2"));
    localiza();
    ASSERT_TRUE(tela->MainTable->Locate(QStringLiteral("ID_ENTIDADE_PRE_CADASTRO"), 2));
    dialogs.expect(QStringLiteral("Falha ao efetivar Pré Cadastro de Cliente.\n"), Button::OK);
    // The handler reports the failure in its box and returns normally; an exception leaving it
    // would make roda give false.
    ASSERT_TRUE(roda([&] { tela->B_EfetivarClick(nullptr); }));
    EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("VEN0580_0009")));
    EXPECT_TRUE(
        committed(QStringLiteral("SELECT id_entidade FROM tavro_ven.entidade_pre_cadastro WHERE id_entidade_pre_cadastro = 2"))
            .isNull());
}
