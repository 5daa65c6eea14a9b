// The work of the entity detail screen's transaction outside the datasets, the entity's name changed
// beside it, when the transaction is lost with the connection: a role removed (every role; the
// rancher's special regime with it) and the registry's record of a new firm's customer save. After
// the host's reopen the same save stores all of it once; when the new session refuses part of it
// (another session changed the rows meanwhile) none of it is stored and the box names what to do
// again.

#include "cliente_fixture.h"

#include "support/encerra_durante.h"
#include "platform/db/errors.h"

#include <functional>
#include <string>
#include <thread>

using namespace tavro::entities;
using clientetest::ClienteTest;
using clientetest::SefazCliente;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

class TrabalhoPerdidoTest : public ClienteTest {
protected:
    QString nome(int id)
    {
        return committed(QStringLiteral("SELECT nome FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toString();
    }
    int regime(int id)
    {
        return committed(QStringLiteral("SELECT regime_especial FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toInt();
    }
    int conta(const QString& sql) { return committed(QStringLiteral("SELECT count(*) FROM ") + sql).toInt(); }
    int links(int id, Papel papel)
    {
        return conta(QStringLiteral("tavro_ven.relacionamento_entidade WHERE id_entidade = %1 AND id_tipo_entidade = %2")
                         .arg(id)
                         .arg(chave(papel)));
    }
    void nomeNovo()
    {
        detalhe->qryEntidade->Edit();
        detalhe->qryEntidade->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("DEPOIS"));
    }
};

// A role removed on the panel, then the name typed; the server ends the session (before the save, or
// while it writes the name) and the "Grava" says the loss. After the reopen the same "Grava" and "Sair" store the name and the removal
// (the rancher's regime cleared), once. When another session removed the link meanwhile, that
// "Grava" stores nothing, says which removals to do again, and the role stays as it was.
TEST_F(TrabalhoPerdidoTest, ARoleRemovedInTheLostTransactionIsStoredWithTheNameOrNothingIsAndTheClerkIsTold)
{
    exec(tavro::test::FuncaoEspera().replace(QStringLiteral("CREATE FUNCTION"), QStringLiteral("CREATE OR REPLACE FUNCTION")));
    database->Commit();
    for (int i = 0; i < kPapeis; ++i) {
        const TPapelInfo& info = Papeis()[i];
        for (const int caso : {0, 1, 2}) {
            const bool recusa = caso == 1;
            const bool naEscrita = caso == 2;  // the loss met at the save's write of the name
            SCOPED_TRACE(std::string(info.coluna) + (recusa      ? ", the link removed by another session"
                                                     : naEscrita ? ", lost at the name's write"
                                                                 : ""));
            const int id = 800 + 3 * i + caso;
            entidade(id, QStringLiteral("F"), cpf(id), QStringLiteral("ANTES"));
            papel(id, info.papel);
            exec(QStringLiteral("UPDATE tavro_ven.entidade SET regime_especial = 1 WHERE id_entidade = %1").arg(id));
            // Only the save's write of the name waits: the removal's own writes go through.
            if (naEscrita)
                exec(
                    QStringLiteral("CREATE TRIGGER espera BEFORE UPDATE ON tavro_ven.entidade FOR EACH ROW WHEN "
                                   "(NEW.nome = 'DEPOIS') EXECUTE FUNCTION public.espera()"));
            database->Commit();
            const QString linha = QStringLiteral("%1 WHERE id_entidade = %2").arg(QString::fromLatin1(info.tabela)).arg(id);
            const bool comRegime = info.papel == Papel::Pecuarista;
            abre(id);
            detalhe->rbTipos[i]->setChecked(true);
            dialogs.expect(QString::fromUtf8(info.pergunta), Button::Yes);
            detalhe->bbDelTipoEntidade->click();
            nomeNovo();
            dialogs.expect(ConnectionLostText(), Button::OK);
            if (naEscrita) {
                const int pid = backendPid();
                std::thread encerra(tavro::test::EncerraQuandoDormir, db->connInfo(), pid);
                detalhe->B_Grava->click();
                encerra.join();
                execOutside(QStringLiteral("DROP TRIGGER espera ON tavro_ven.entidade"));
            } else {
                encerraSessao();
                detalhe->B_Grava->click();
            }
            ASSERT_TRUE(dialogs.verify());
            if (recusa)
                execOutside(QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade WHERE id_entidade = %1").arg(id));
            reconecta();
            ForgetShownConnectionLosses();
            const qsizetype desde = dialogs.seen().size();
            if (recusa)
                dialogs.expect(ConnectionLostText(), Button::OK);
            detalhe->B_Grava->click();
            ASSERT_TRUE(dialogs.verify());
            EXPECT_EQ(caixasDesde(desde), recusa ? 1 : 0);
            if (recusa) {
                const QString texto = dialogs.last().text;
                for (const QString& tabela :
                     {QString::fromLatin1(info.tabela), QStringLiteral("TAVRO_VEN.RELACIONAMENTO_ENTIDADE")})
                    EXPECT_TRUE(texto.contains(QStringLiteral("- exclusão de 1 registro(s) em ") + tabela))
                        << texto.toStdString();
                EXPECT_EQ(texto.contains(QStringLiteral("- alteração de 1 registro(s) em TAVRO_VEN.ENTIDADE")), comRegime)
                    << texto.toStdString();
                EXPECT_EQ(nome(id), QStringLiteral("ANTES"));
                EXPECT_EQ(conta(linha), 1) << "the role stays";
                EXPECT_EQ(regime(id), 1);
                dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
            }
            detalhe->B_Sair->click();
            ASSERT_TRUE(dialogs.verify());
            EXPECT_FALSE(detalhe->isVisible());
            EXPECT_EQ(nome(id), recusa ? QStringLiteral("ANTES") : QStringLiteral("DEPOIS"));
            EXPECT_EQ(conta(linha), recusa ? 1 : 0);
            EXPECT_EQ(links(id, info.papel), 0);
            EXPECT_EQ(regime(id), comRegime && !recusa ? 0 : 1);
            fecha();
        }
    }
}

// A new firm's customer saved on the customer screen, the registry's record of its query written
// with it and the entity's name typed before: the host opens its connection again before the
// panel's commit, which stores the name, the customer, its link and the record once. When another
// session took the customer's code meanwhile, the panel says nothing of the work was stored and which
// inclusions to do again, and none of it is stored (the panel keeps what was typed for the next
// "Detalhe").
TEST_F(TrabalhoPerdidoTest, TheRegistrysRecordOfANewCustomerIsStoredWithTheNameOrNothingIsAndTheClerkIsTold)
{
    RegistraTela(QStringLiteral("TF_SEFAZ"), [](QWidget* owner) -> TForm* { return TForm::Create<SefazCliente>(owner); });
    entidade(830, QStringLiteral("F"), cpf(830), QStringLiteral("OUTRA"));
    database->Commit();
    for (const bool recusa : {false, true}) {
        SCOPED_TRACE(recusa ? "the customer's code taken by another session" : "nothing else changed");
        const int id = recusa ? 821 : 820;
        entidade(id, QStringLiteral("J"), recusa ? QStringLiteral("45723174000110") : QStringLiteral("11222333000181"),
                 QStringLiteral("ANTES"));
        database->Commit();
        abre(id);
        nomeNovo();
        abreCliente([&](TF_Entidade2_Cliente& c) {
            define(c, "CODIGO_SITUACAO", 1);
            EXPECT_TRUE(grava(c));
            reconecta();
            if (recusa) {
                execOutside(QStringLiteral("INSERT INTO tavro_fin.cliente (codigo_cliente, id_entidade, razao_social, cgc) "
                                           "VALUES (%1, 830, 'OUTRA', 'X')")
                                .arg(id));
                dialogs.expect(ConnectionLostText(), Button::OK);
            }
        });
        ASSERT_TRUE(dialogs.verify());
        const QString ocorrencias =
            QStringLiteral("tavro_fin.ocorrencia_cliente WHERE codigo_cliente = %1 AND tipo_consulta = 'Z'").arg(id);
        if (recusa) {
            const QString texto = dialogs.last().text;
            for (const char* tabela :
                 {"TAVRO_FIN.CLIENTE\n", "TAVRO_FIN.OCORRENCIA_CLIENTE", "TAVRO_VEN.RELACIONAMENTO_ENTIDADE"})
                EXPECT_TRUE(texto.contains(QStringLiteral("- inclusão de 1 registro(s) em ") + QString::fromLatin1(tabela)))
                    << texto.toStdString();
        }
        EXPECT_EQ(nome(id), recusa ? QStringLiteral("ANTES") : QStringLiteral("DEPOIS"));
        EXPECT_EQ(conta(QStringLiteral("tavro_fin.cliente WHERE id_entidade = %1").arg(id)), recusa ? 0 : 1);
        EXPECT_EQ(links(id, Papel::Cliente), recusa ? 0 : 1);
        EXPECT_EQ(conta(ocorrencias), recusa ? 0 : 1);
        fecha();
    }
}

}  // namespace
