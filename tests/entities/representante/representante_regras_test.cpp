// The agent screen's rules: the show step by company and user, the document caption, the checks
// before a post, the commission type's change log, the agent-type rules, the checks at close and
// the wholesale/retail grouping.

#include "../partes.h"
#include "representante_acesso.h"
#include "representante_fixture.h"

#include "platform/db/database.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using representantetest::RepresentanteTest;
using representantetest::Tela;
using tavro::entities::Papel;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

// The fixture stores one agent of each type (540 supervisor, 541 seller, 542 manager), a small
// chart of accounts and the company's parameter row. Unlike the regions fixture it does not call
// abre: a test first adjusts the database, commits, and then opens the agent it needs. Inside the
// abreAgente lambda, tests set fields or click buttons, and afterwards they read the stored row
// through armazenado or a query.
class RegrasAgenteTest : public RepresentanteTest {
protected:
    void SetUp() override
    {
        RepresentanteTest::SetUp();
        agente(540, 540, QStringLiteral("S"), QStringLiteral("SUPERVISOR"));
        agente(541, 541, QStringLiteral("V"), QStringLiteral("VENDEDOR"));
        agente(542, 542, QStringLiteral("G"), QStringLiteral("GERENTE"));
        // Account 1 is the parent of the other two and so not a last-level one, 2 is an active
        // leaf and 3 an inactive leaf: one account for each refusal and one that passes.
        exec(QStringLiteral(
            "INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai) VALUES "
            "(1, '1', 'ATIVO', 1, NULL), (2, '101', 'CAIXA', 1, 1), (3, '102', 'INATIVA', 0, 1)"));
        // The close checks read their switches from this row, and the tests change them with
        // UPDATE, so it has to exist beforehand.
        exec(QStringLiteral("INSERT INTO tavro_ven.parametros (codigo_empresa) VALUES (%1)").arg(empresa));
        database->Commit();
    }
    // Clicks an agent type on the radio as the user does.
    static void tipo(Tela& t, const QString& texto)
    {
        // Found by caption and clicked, so that the radio's own type rules run, which setting the
        // field might bypass. A text that matches no button changes nothing and reports nothing.
        for (QRadioButton* b : parte<tavro::ui::TDBRadioGroup>(t, "dbrgTipoAgente")->findChildren<QRadioButton*>())
            if (b->text() == texto)
                b->click();
    }
    // The caption of the marked button, empty when none is marked. Read beside the TIPO_AGENTE
    // field, it shows that a refused click also put the mark back.
    static QString tipoMarcado(Tela& t)
    {
        for (QRadioButton* b : parte<tavro::ui::TDBRadioGroup>(t, "dbrgTipoAgente")->findChildren<QRadioButton*>())
            if (b->isChecked())
                return b->text();
        return {};
    }
    // The row is found by entity id, not by agent code. coluna is spliced in as SQL, so a joined
    // expression such as "a || '/' || b" works too. One NULL operand turns the whole result into
    // an empty string, which is why callers wrap columns that may be NULL in coalesce.
    QString armazenado(int id, const char* coluna)
    {
        return value(QStringLiteral("SELECT %1::text FROM tavro_fin.representante WHERE id_entidade = %2")
                         .arg(QString::fromLatin1(coluna))
                         .arg(id))
            .toString();
    }
};

}  // namespace

TEST_F(RegrasAgenteTest, TheShowStepFollowsTheLineOfBusinessAndTheUsersFlag)
{
    // The line of business drives the two tabs, and the user's flag drives the accounting box's
    // width and the maximum-increase box. A flag of 0 and a missing employee row must give the
    // same result: width 749 and no increase box.
    struct Caso {
        const char* ramo;
        int flag;  // -1: the user has no employee row
        bool equipe, cotas;
        int largura;
        bool acrescimo;
    };
    const Caso casos[] = {
        {"AGRI", 1, true, false, 325, true},
        {"OUTR", 0, false, true, 749, false},
        {"INDU", -1, false, false, 749, false},
    };
    for (const Caso& c : casos) {
        exec(QStringLiteral("UPDATE tavro_fis.empresa SET ramo_atividade = '%1' WHERE codigo_empresa = %2")
                 .arg(QString::fromLatin1(c.ramo))
                 .arg(empresa));
        // In PostgreSQL user is the connected database user. The previous case's row goes first,
        // so that the -1 case really has none and the fixed code 88888 can be inserted again.
        exec(QStringLiteral("DELETE FROM tavro_rh.funcionario WHERE username = user"));
        if (c.flag >= 0)
            exec(QStringLiteral(
                     "INSERT INTO tavro_rh.funcionario (codigo_funcionario, tipo, nome, username, visualiza_perc_limite_pedido) "
                     "VALUES (88888, 'XX', 'USUARIO', user, %1)")
                     .arg(c.flag));
        database->Commit();
        abre(540);
        ASSERT_TRUE(abreAgente([&](Tela& t) {
            EXPECT_EQ(parte<tavro::ui::TTabSheet>(t, "tsEquipeVendas")->TabVisible(), c.equipe) << c.ramo;
            EXPECT_EQ(parte<tavro::ui::TTabSheet>(t, "tsCotas")->TabVisible(), c.cotas) << c.ramo;
            EXPECT_EQ(parte<QGroupBox>(t, "gbContabilidade")->width(), c.largura) << c.flag;
            // isHidden looks at the box's own state; isVisible would also be false for a shown box
            // on a tab page that isn't the current one.
            EXPECT_EQ(!parte<QGroupBox>(t, "gbAcrescimoMaximo")->isHidden(), c.acrescimo) << c.flag;
            // A freshly opened screen has nothing to save and no region removed; the close checks
            // depend on both starting this way.
            EXPECT_FALSE(t.B_Grava->isEnabled());
            EXPECT_FALSE(Acesso<Tela>::Excluiu_Regiao_Representante(t));
            sai(t);
        }));
    }
}

TEST_F(RegrasAgenteTest, TheDocumentCaptionFollowsTheLegalFormAndTheCompanysCountry)
{
    // Country 55 gives CNPJ and CPF even with other names configured. Country 5860 takes the
    // configured names and falls back to CNPJ and CPF when they are null. Legal form 2 gives the
    // general caption in both.
    struct Caso {
        int forma;
        int pais;
        const char* nomeJuridica;
        const char* nomeFisica;
        // Read as UTF-8 because "NºDocumento" has a character outside ASCII; the configured names
        // are plain ASCII.
        const char* titulo;
    };
    const Caso casos[] = {
        {0, 55, "RUC", "CI", "CNPJ"},        {1, 55, "RUC", "CI", "CPF"},        {2, 55, "RUC", "CI", "NºDocumento"},
        {0, 5860, "RUC", "CI", "RUC"},       {1, 5860, "RUC", "CI", "CI"},       {2, 5860, "RUC", "CI", "NºDocumento"},
        {0, 5860, nullptr, nullptr, "CNPJ"}, {1, 5860, nullptr, nullptr, "CPF"}, {2, 5860, nullptr, nullptr, "NºDocumento"},
    };
    for (const Caso& c : casos) {
        // A nullptr becomes a null QVariant, as a NULL column would, rather than an empty string.
        auto v = [](const char* s) { return s ? QVariant(QString::fromLatin1(s)) : QVariant(); };
        EXPECT_EQ(Acesso<Tela>::TituloDocumentoPara(c.forma, c.pais, v(c.nomeJuridica), v(c.nomeFisica)),
                  QString::fromUtf8(c.titulo))
            << c.forma << " " << c.pais;
    }
    // On the screen: the detail screen's legal form and configuration row.
    config(QStringLiteral("codigo_pais_empresa"), 5860);
    config(QStringLiteral("exterior_nomenclatura_fisica"), QStringLiteral("CI"));
    database->Commit();
    abre(540);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        // CI can come from one path alone: legal form 1 with the configured name. Form 0 would
        // give another caption, as no company name is configured here, and form 2 the general one.
        EXPECT_EQ(Acesso<Tela>::TituloDocumento(t), QStringLiteral("CI"));
        sai(t);
    }));
}

TEST_F(RegrasAgenteTest, EachCheckBeforeAPostRefusesAloneAndWritesNothing)
{
    struct Caso {
        const char* nome;
        const char* tipo;  // the agent type set first
        // Changes the row under edit so that a single check fails, leaving the others satisfied.
        std::function<void(Tela&)> prepara;
        const char* mensagem;
        tavro::ui::MsgKind icone;
    };
    const Caso casos[] = {
        {"team type missing", "Supervisor", [](Tela& t) { campo(t, "RECEBE_COMISSAO_EQUIPE")->SetAsInteger(1); },
         "É necessário informar o Tipo de Comissão referente a Comissão por Equipe!", tavro::ui::MsgKind::Warning},
        {"team type not standard", "Supervisor",
         [](Tela& t) {
             campo(t, "RECEBE_COMISSAO_EQUIPE")->SetAsInteger(1);
             campo(t, "ID_TIPO_COMISSAO_EQUIPE")->SetAsInteger(2);
             // Setting a field in code doesn't leave the edit box, so its exit handler is called
             // by hand. The passing post at the end does the same for type 1.
             Acesso<Tela>::DBEdit7Exit(t, parte<tavro::ui::TDBEdit>(t, "DBEdit7"));
         },
         "O Tipo Comissão por Equipe informado não é do Tipo Método Apuração Padrão!", tavro::ui::MsgKind::Warning},
        {"team type without the box", "Supervisor",
         [](Tela& t) {
             // The mirror of the first case: a type without the box, where that one has the box
             // without a type.
             campo(t, "RECEBE_COMISSAO_EQUIPE")->SetAsInteger(0);
             campo(t, "ID_TIPO_COMISSAO_EQUIPE")->SetAsInteger(1);
         },
         "É necessário marcar o parâmetro \"Recebe Comissão por Equipe\"", tavro::ui::MsgKind::Warning},
        {"manager of type V", "Supervisor", [](Tela& t) { campo(t, "CODIGO_GERENTE")->SetAsInteger(541); },
         "ATENÇÃO: O Gerente deve ser um Agente do Tipo \"Supervisor\" ou \"Gerente\"", tavro::ui::MsgKind::Warning},
        {"unknown account", "Supervisor", [](Tela& t) { campo(t, "NUMERO_CONTA")->SetAsString(QStringLiteral("999")); },
         "Conta Contábil não cadastrada!", tavro::ui::MsgKind::Error},
        {"inactive account", "Supervisor", [](Tela& t) { campo(t, "NUMERO_CONTA")->SetAsString(QStringLiteral("102")); },
         "Conta Contábil informada está desativada!", tavro::ui::MsgKind::Error},
        {"synthetic account", "Supervisor", [](Tela& t) { campo(t, "NUMERO_CONTA")->SetAsString(QStringLiteral("1")); },
         "A conta contábil não é do último nível !", tavro::ui::MsgKind::Error},
    };
    abre(540);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        for (const Caso& c : casos) {
            // The cases share one open screen, so each begins its own edit and has to undo it at
            // the end.
            parte<TQuery>(t, "qryRepresentante")->Edit();
            c.prepara(t);
            dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
            t.B_Grava->click();
            EXPECT_TRUE(dialogs.verify()) << c.nome;
            EXPECT_EQ(dialogs.last().kind, c.icone) << c.nome;
            // A refusal must keep the row in edit and the screen open, so the user can correct the
            // value without typing the rest again.
            EXPECT_EQ(parte<TQuery>(t, "qryRepresentante")->State(), dsEdit) << c.nome;
            EXPECT_TRUE(t.isVisible()) << c.nome;
            parte<TQuery>(t, "qryRepresentante")->Cancel();
            // Both cancels are needed to return to the stored row. Otherwise manager 541 from one
            // case would still be set in the account cases and raise the wrong message.
            parte<TQuery>(t, "qryRepresentante")->CancelUpdates();
        }
        // coalesce turns the untouched NULL columns into 0; without it a single NULL would empty
        // the whole text.
        EXPECT_EQ(armazenado(540,
                             "coalesce(codigo_gerente, 0) || '/' || coalesce(codigo_conta_contabil, 0) || '/' || "
                             "coalesce(id_tipo_comissao_equipe, 0)"),
                  QStringLiteral("0/0/0"))
            << "nothing written";
        // Every check passing: a manager of type 'G', a last-level active account, a standard team type.
        parte<TQuery>(t, "qryRepresentante")->Edit();
        campo(t, "CODIGO_GERENTE")->SetAsInteger(542);
        campo(t, "NUMERO_CONTA")->SetAsString(QStringLiteral("101"));
        campo(t, "RECEBE_COMISSAO_EQUIPE")->SetAsInteger(1);
        campo(t, "ID_TIPO_COMISSAO_EQUIPE")->SetAsInteger(1);
        Acesso<Tela>::DBEdit7Exit(t, parte<tavro::ui::TDBEdit>(t, "DBEdit7"));
        t.B_Grava->click();
        // The accepted save closes the screen by itself, so this test doesn't call sai.
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    // The typed account number 101 is stored as its code, 2. No coalesce here: a column left NULL
    // would make the comparison fail.
    EXPECT_EQ(armazenado(540,
                         "codigo_gerente || '/' || codigo_conta_contabil || '/' || id_tipo_comissao_equipe || '/' || "
                         "recebe_comissao_equipe"),
              QStringLiteral("542/2/1/1"));
}

TEST_F(RegrasAgenteTest, TheChangeLogIsWrittenOnlyForAChangedCommissionType)
{
    struct Caso {
        const char* nome;
        // A null QVariant stands for a NULL commission type, both in the stored row and in the new
        // value.
        QVariant de, para;
        bool registra;
    };
    const Caso casos[] = {
        {"null to a value", QVariant(), 1, true},
        {"a value to null", 1, QVariant(), true},
        {"unchanged", 2, 2, false},
        {"a value to another", 1, 2, true},
    };
    for (const Caso& c : casos) {
        // The log columns are cleared for each case, so a date found afterwards was written by
        // this case's save and not by an earlier one.
        exec(QStringLiteral("UPDATE tavro_fin.representante SET id_tipo_comissao = %1, data_alteracao_tipo_comissao = NULL, "
                            "usuario_altera_tipo_comissao = NULL WHERE id_entidade = 541")
                 .arg(c.de.isNull() ? QStringLiteral("NULL") : c.de.toString()));
        database->Commit();
        abre(541);
        ASSERT_TRUE(abreAgente([&](Tela& t) {
            // Nullness is checked apart from the value, because a null variant also converts to 0.
            EXPECT_EQ(Acesso<Tela>::tipoComissaoAnterior(t).isNull(), c.de.isNull()) << c.nome;
            EXPECT_EQ(Acesso<Tela>::tipoComissaoAnterior(t).toInt(), c.de.toInt()) << c.nome;
            parte<TQuery>(t, "qryRepresentante")->Edit();
            if (c.para.isNull())
                campo(t, "ID_TIPO_COMISSAO")->Clear();
            else
                campo(t, "ID_TIPO_COMISSAO")->SetAsInteger(c.para.toInt());
            // A second, unrelated field changes too, so the "unchanged" case still has something
            // to save. Its log stays empty because the type is the same, not because nothing was
            // posted.
            campo(t, "PARTICIPA_CAMPANHA_VENDA")->SetAsInteger(1);
            t.B_Grava->click();
        }));
        // True when both date and user were written, the user in upper case. With neither written
        // it is FALSE AND NULL, which SQL evaluates to FALSE.
        EXPECT_EQ(
            value(QStringLiteral("SELECT data_alteracao_tipo_comissao IS NOT NULL AND usuario_altera_tipo_comissao = upper(user) "
                                 "FROM tavro_fin.representante WHERE id_entidade = 541"))
                .toBool(),
            c.registra)
            << c.nome;
    }
}

TEST_F(RegrasAgenteTest, TheAgentTypeKeepsTeamCommissionConsistent)
{
    // Agent 542 starts with the box ticked and a team type, so both reasons for refusing a type
    // change are present and can be removed one at a time.
    exec(QStringLiteral(
        "UPDATE tavro_fin.representante SET recebe_comissao_equipe = 1, id_tipo_comissao_equipe = 1 WHERE id_entidade = 542"));
    database->Commit();
    abre(542);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        EXPECT_TRUE(parte<QGroupBox>(t, "gbComissaoEquipe")->isVisibleTo(&t));
        EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "DBEdit7")->isEnabled());
        // 'G' to 'V' with the box ticked, then with only the team type: refused by each reason.
        dialogs.expect(
            QStringLiteral("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Recebe Comissão por Equipe\" estiver"),
            Button::OK);
        tipo(t, QStringLiteral("Vendedor"));
        EXPECT_TRUE(dialogs.verify());
        // The field and the radio are checked separately: a refusal that restored one but not the
        // other would leave the screen showing a type the row doesn't have.
        EXPECT_EQ(campo(t, "TIPO_AGENTE")->AsString(), QStringLiteral("G"));
        EXPECT_EQ(tipoMarcado(t), QStringLiteral("Gerente"));
        parte<tavro::ui::TDBCheckBox>(t, "adrRecebe_comissao_equipe")->click();
        EXPECT_EQ(campo(t, "RECEBE_COMISSAO_EQUIPE")->AsInteger(), 0);
        EXPECT_TRUE(campo(t, "ID_TIPO_COMISSAO_EQUIPE")->IsNull()) << "unticked on a row being edited: the type is cleared";
        EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "DBEdit7")->isEnabled());
        // Puts the type back while the box stays unticked, a state the box's own click doesn't
        // leave, so that the second reason is tested alone.
        campo(t, "ID_TIPO_COMISSAO_EQUIPE")->SetAsInteger(1);
        dialogs.expect(QStringLiteral("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Tipo Comissão\" do grupo"),
                       Button::OK);
        tipo(t, QStringLiteral("Vendedor"));
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(tipoMarcado(t), QStringLiteral("Gerente"));
        // Without either, the type changes and the group hides; the post clears them.
        campo(t, "ID_TIPO_COMISSAO_EQUIPE")->Clear();
        tipo(t, QStringLiteral("Vendedor"));
        EXPECT_EQ(campo(t, "TIPO_AGENTE")->AsString(), QStringLiteral("V"));
        EXPECT_FALSE(parte<QGroupBox>(t, "gbComissaoEquipe")->isVisibleTo(&t));
        // 'S': the panel over the base of calculation follows the variable-commission switch.
        tipo(t, QStringLiteral("Supervisor"));
        EXPECT_TRUE(parte<QGroupBox>(t, "gbComissaoEquipe")->isVisibleTo(&t));
        EXPECT_TRUE(parte<QWidget>(t, "PnlBaseCalculo")->isVisibleTo(&t)) << "UTILIZA_COMISSAO_VARIAVEL 0";
        // The setting changes while the screen is open. Supervisor is already marked, so the test
        // goes through Vendedor and back to make the type rules run again and read it.
        config(QStringLiteral("utiliza_comissao_variavel"), 1);
        tipo(t, QStringLiteral("Vendedor"));
        tipo(t, QStringLiteral("Supervisor"));
        EXPECT_FALSE(parte<QWidget>(t, "PnlBaseCalculo")->isVisibleTo(&t));
        // PnlBaseCalculo and Pn_BaseCalculo are two different widgets: the first covers the
        // second, so hiding it must leave the other on view.
        EXPECT_TRUE(parte<QWidget>(t, "Pn_BaseCalculo")->isVisibleTo(&t));
        tipo(t, QStringLiteral("Vendedor"));
        t.B_Grava->click();
    }));
    // The seller is stored with the box at 0 and no team type. The box has no coalesce, so a NULL
    // there would fail the test.
    EXPECT_EQ(armazenado(542, "tipo_agente || '/' || recebe_comissao_equipe || '/' || coalesce(id_tipo_comissao_equipe, 0)"),
              QStringLiteral("V/0/0"));
}

TEST_F(RegrasAgenteTest, TheChecksAtClose)
{
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DM', 'DUPLICATA')"));
    // Entity 550, a supplier, is written into every payment criterion that the loop inserts.
    entidade(550, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FORNECEDOR A"));
    papel(550, Papel::Fornecedor);
    exec(QStringLiteral("INSERT INTO tavro_fin.setor_venda VALUES (1, 'NORTE')"));
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.regiao_venda (sequencial_regiao_venda, nome, sequencial_setor_venda) VALUES (1, 'R1', 1)"));
    // Entity 560's agent holds code 61: its entity code 560 is another agent's, without region or
    // grouping; its own code has both.
    agente(561, 560, QStringLiteral("V"), QStringLiteral("DONO 560"));
    agente(560, 61, QStringLiteral("V"), QStringLiteral("CODIGO DIFERENTE"));
    exec(QStringLiteral("INSERT INTO tavro_fin.regiao_representante VALUES (1, 1, 61)"));
    exec(QStringLiteral("INSERT INTO tavro_ven.agrupamento_agente VALUES (1, 61, 0)"));
    database->Commit();

    struct Caso {
        const char* nome;
        int entidade;
        // The offset is added to the test's company: 0 is that company, 1 the code after it.
        // Percentages must reach 100 within each company, not across them.
        std::vector<std::pair<int, double>> linhas;  // company offset, percent
        int regiao, agrupamento;                     // the company's switches
        bool excluiu;                                // a region removed meanwhile
        const char* mensagem;                        // nullptr: closes
    };
    // In the first case the companies total 60 + 40 = 100 and 100; a sum over both would be 200
    // and be refused. The next two put the error in the first company (60 + 39.99 = 99.99) and
    // then in the second (60 + 40.01 = 100.01). An agent with no criteria passes the percentage
    // check, as the later cases that close show.
    const Caso casos[] = {
        {"60 + 40 and 100", 541, {{0, 60}, {0, 40}, {1, 100}}, 0, 0, false, nullptr},
        {"99.99", 541, {{0, 60}, {0, 39.99}, {1, 100}}, 0, 0, false, "O Percentual Pagamento não pode ser menor que 100%"},
        {"100.01", 541, {{0, 100}, {1, 60}, {1, 40.01}}, 0, 0, false, "O Percentual Pagamento não pode ser maior que 100%"},
        {"no criteria, switches on", 541, {}, 1, 0, false, "É necessário o Agente possuir um Setor/Região de Venda!!!"},
        {"region removed meanwhile", 541, {}, 1, 0, true, nullptr},
        {"grouping required", 541, {}, 0, 1, false, "É necessário definir o Tipo do Agente (Atacado ou Varejo)!!!"},
        {"the agent's own code has both", 560, {}, 1, 1, false, nullptr},
    };
    for (const Caso& c : casos) {
        std::vector<std::pair<int, double>> linhas;
        for (const auto& [off, p] : c.linhas)
            linhas.push_back({empresa + off, p});
        exec(QStringLiteral("DELETE FROM tavro_fin.criterio_pagamento_comissao"));
        int n = 0;
        // Criteria belong to the agent's code, which differs from the entity id for 560 alone.
        const int codigo = c.entidade == 560 ? 61 : c.entidade;
        // The row ids restart at 1 for each case, which works because the table has just been
        // emptied.
        for (const auto& [emp, percentual] : linhas)
            exec(QStringLiteral("INSERT INTO tavro_fin.criterio_pagamento_comissao VALUES (%1, %2, 1, %3, 550, %4)")
                     .arg(++n)
                     .arg(codigo)
                     .arg(percentual)
                     .arg(emp));
        exec(QStringLiteral(
                 "UPDATE tavro_ven.parametros SET regiao_venda_agente = %1, agrupamento_agente = %2 WHERE codigo_empresa = %3")
                 .arg(c.regiao)
                 .arg(c.agrupamento)
                 .arg(empresa));
        database->Commit();
        abre(c.entidade);
        ASSERT_TRUE(abreAgente([&](Tela& t) {
            // A tab change enables "&Grava": the company's checks apply.
            parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsPreferencias"));
            EXPECT_TRUE(t.B_Grava->isEnabled()) << c.nome;
            // Sets the screen's flag directly in place of removing a region through the grid. It
            // is the one difference from the case before, which is refused.
            Acesso<Tela>::Excluiu_Regiao_Representante(t) = c.excluiu;
            if (c.mensagem)
                dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
            t.B_Sair->click();
            EXPECT_TRUE(dialogs.verify()) << c.nome;
            // A message means the screen must have stayed open, no message that it must have
            // closed.
            EXPECT_EQ(t.isVisible(), c.mensagem != nullptr) << c.nome;
            if (t.isVisible()) {
                // Mended, the screen closes.
                exec(QStringLiteral("UPDATE tavro_ven.parametros SET regiao_venda_agente = 0, agrupamento_agente = 0"));
                exec(QStringLiteral("DELETE FROM tavro_fin.criterio_pagamento_comissao"));
                // The criteria were deleted behind the screen's back, so it has to load them
                // again; otherwise the second close would still add up the old percentages.
                Acesso<Tela>::AbrePagamentoComissao(t);
                t.B_Sair->click();
                EXPECT_FALSE(t.isVisible()) << c.nome;
            }
        }));
    }
}

TEST_F(RegrasAgenteTest, TheGroupingIsWrittenAndCommittedOneRowPerAgent)
{
    abre(541);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        EXPECT_EQ(Acesso<Tela>::rgTipoAgenteItens(t)->checkedId(), 0) << "Atacado when none";
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.agrupamento_agente")).toInt(), 0)
            << "nothing written at show";
        Acesso<Tela>::rgTipoAgenteItens(t)->button(1)->click();
        // Read through committed and before any save: choosing the grouping stores it at once,
        // apart from the agent's own edit.
        EXPECT_EQ(
            committed(QStringLiteral("SELECT codigo_representante || '/' || tipo_agrupamento FROM tavro_ven.agrupamento_agente"))
                .toString(),
            QStringLiteral("541/1"));
        Acesso<Tela>::rgTipoAgenteItens(t)->button(0)->click();
        // A count of 1 with type 0 shows the agent's row was replaced; a second row would give a
        // count of 2.
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) || '/' || max(tipo_agrupamento) FROM tavro_ven.agrupamento_agente"))
                      .toString(),
                  QStringLiteral("1/0"));
        // Left on 1 so that the next opening has something other than the default 0 to show.
        Acesso<Tela>::rgTipoAgenteItens(t)->button(1)->click();
        sai(t);
    }));
    // A "Varejo" agent shows it, its row written again at show.
    abre(541);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        EXPECT_EQ(Acesso<Tela>::rgTipoAgenteItens(t)->checkedId(), 1);
        sai(t);
    }));
    // The show step writes the row again, so the count proves that reopening the screen adds no
    // second one.
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.agrupamento_agente")).toInt(), 1);
    // A new agent is stored first, its grouping under its code.
    abre(500);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        Acesso<Tela>::rgTipoAgenteItens(t)->button(1)->click();
        // The click alone must store the agent, since the grouping row is kept under the agent's
        // code.
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_fin.representante WHERE id_entidade = 500")).toInt(), 1);
        // A missing row would read as 0, the same as "Atacado", so the test picks 1 to tell the
        // two apart.
        EXPECT_EQ(committed(QStringLiteral(
                                "SELECT tipo_agrupamento FROM tavro_ven.agrupamento_agente WHERE codigo_representante = 500"))
                      .toInt(),
                  1);
        sai(t);
    }));
}
