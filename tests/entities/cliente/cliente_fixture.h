#pragma once
// The customer screen tests' fixture: the entity detail screen opened as the user opens it, the
// customer role opened from its role panel, the row's fields, saving and leaving, and test screens
// registered in place of the list dialogs.

#include "../partes.h"
#include "../fixture.h"

#include "entities/anexo.h"
#include "entities/cadastros/u_sefaz.h"
#include "entities/cliente/u_entidade2_cliente.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "framework/c_detail_grid2.h"
#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"

#include <QRadioButton>

#include <functional>
#include <utility>
#include <vector>

namespace clientetest {

using namespace tavro::entities;
using enttest::EntidadesTest;
using tavro::ui::Button;
using tavro::ui::TForm;

// A list's dialog until the dialogs' unit lands: a detail screen over the list it is given.
class DialogoLista : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit DialogoLista(QWidget* owner) : TF_DetailGrid2(owner)
    {
        setObjectName(QStringLiteral("F_DialogoLista"));
        SetCaption(QStringLiteral("Dialogo Lista"));
    }
};

// The taxpayer registry answering every query as an active firm, without the service.
class SefazCliente : public TF_SEFAZ {
    Q_OBJECT
public:
    using TF_SEFAZ::TF_SEFAZ;
    static inline QStringList consultados;
    static inline QString situacao = QStringLiteral("1");  // the firm's standing: "1" active
    int ConsultaNovoCNPJ(double, const QString& cnpj) override { return ConsultaCNPJ(0, cnpj, {}); }
    int ConsultaCNPJ(double, const QString& cnpj, const QString&) override
    {
        consultados << cnpj;
        XMLCadastro = {};
        XMLCadastro.CNPJ = cnpj;
        XMLCadastro.SituacaoCadastro = situacao;
        XMLCadastro.XML = QStringLiteral("<ok/>");
        return 0;
    }
};

class ClienteTest : public EntidadesTest {
protected:
    void SetUp() override
    {
        EntidadesTest::SetUp();
        setupUsuario();
        sefazRegistrada = FabricaTela(QStringLiteral("TF_SEFAZ"));
        // The library's own dialogs come back at tear-down, whatever a test registered over them.
        for (const char* d : {"TF_Entidade2_Cliente_Local_Entrega", "TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia",
                              "TF_Entidade2_Cliente_Dependente", "TF_Entidade2_Cliente_Detalhe_Especie_Cobranca",
                              "TF_Entidade2_Cliente_Itens_Instrucao_Cobranca", "TF_Entidade2_Cliente_Grupo"})
            substituidas.emplace_back(QString::fromLatin1(d), FabricaTela(QString::fromLatin1(d)));
        RegistraTela(QStringLiteral("TF_Entidade2_Cliente"),
                     [](QWidget* owner) -> TForm* { return TForm::Create<TF_Entidade2_Cliente>(owner); });
        exec(QStringLiteral("INSERT INTO tavro_fin.situacao_cliente VALUES (10, 1, 'NORMAL'), (20, 2, 'ESPECIAL')"));
    }
    void TearDown() override
    {
        fecha();
        if (sefazRegistrada)
            RegistraTela(QStringLiteral("TF_SEFAZ"), sefazRegistrada);
        else
            RemoveTela(QStringLiteral("TF_SEFAZ"));
        DefineAbridorArquivo({});
        for (auto it = substituidas.crbegin(); it != substituidas.crend(); ++it) {
            if (it->second)
                RegistraTela(it->first, it->second);
            else
                RemoveTela(it->first);
        }
        substituidas.clear();
        EntidadesTest::TearDown();
    }
    // Registers a test screen under a class for this test; the registration before it comes back
    // at tear-down.
    void substitui(const QString& classe, TFabricaTela fabrica)
    {
        substituidas.emplace_back(classe, FabricaTela(classe));
        RegistraTela(classe, std::move(fabrica));
    }
    std::vector<std::pair<QString, TFabricaTela>> substituidas;
    TFabricaTela sefazRegistrada;  // the real registry screen, put back after the test
    void abre(int id)
    {
        fecha();
        detalhe = TForm::Create<TF_Entidade2_Detalhe>(nullptr);
        F_Entidade2_Detalhe = detalhe;
        detalhe->PreparaDetalhe(id, false);
        detalhe->situacao = QStringLiteral("A");
        detalhe->show();
    }
    void fecha()
    {
        if (!detalhe)
            return;
        detalhe->qryEntidade->Close();
        detalhe->Free();
        detalhe = nullptr;
    }
    // Opens the customer role as the user does; acao runs on the shown screen and must close it.
    bool abreCliente(const std::function<void(TF_Entidade2_Cliente&)>& acao)
    {
        detalhe->rbTipos[int(Papel::Cliente)]->setChecked(true);
        dialogs.expectForm(QStringLiteral("Entidade Cliente"), [acao](TForm& f) {
            auto& c = dynamic_cast<TF_Entidade2_Cliente&>(f);
            acao(c);
            if (c.isVisible())
                c.Close();
        });
        return clicaDetalhe();
    }
    // The role panel's "Detalhe" as one action of the clerk, the screens it opens nested in it; true
    // when it ended normally.
    bool clicaDetalhe()
    {
        return roda([&] {
            const tavro::ui::THandlerRun clique;
            detalhe->bbEditTipoEntidadeClick(nullptr);
        });
    }
    static TField* campo(TF_Entidade2_Cliente& c, const char* nome)
    {
        return parte<TQuery>(c, "qryCliente")->FieldByName(QString::fromLatin1(nome));
    }
    static void define(TF_Entidade2_Cliente& c, const char* nome, const QVariant& v)
    {
        if (parte<TQuery>(c, "qryCliente")->State() == dsBrowse)
            parte<TQuery>(c, "qryCliente")->Edit();
        campo(c, nome)->SetValue(v);
    }
    // Saves with the button; true when the screen was told to close.
    bool grava(TF_Entidade2_Cliente& c)
    {
        roda([&] { c.B_GravaClick(nullptr); });
        return c.ModalResult() == tavro::ui::mrOk;
    }
    void sai(TF_Entidade2_Cliente& c, bool pergunta)
    {
        if (pergunta)
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
        roda([&] { c.B_SairClick(nullptr); });
    }
    int clientes(int id)
    {
        return committed(QStringLiteral("SELECT count(*) FROM tavro_fin.cliente WHERE id_entidade = %1").arg(id)).toInt();
    }
    // A valid CPF made from n.
    static QString cpf(int n)
    {
        QString d = QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0'));
        for (int k = 9; k <= 10; ++k) {
            int soma = 0;
            for (int i = 0; i < k; ++i)
                soma += d[i].digitValue() * (k + 1 - i);
            const int r = (soma * 10) % 11;
            d += QString::number(r == 10 ? 0 : r);
        }
        return d;
    }
    // A natural person without a customer row.
    void pessoa(int id) { entidade(id, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("PESSOA")); }

    TF_Entidade2_Detalhe* detalhe = nullptr;
};

}  // namespace clientetest
