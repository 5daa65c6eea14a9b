// TF_CriterioPagamentoComissao: one commission payment criterion of the agent screen: the
// company, the kind of title, the payee and its share; the base save and delete commit.

#include "entities/kit/campo_codificado.h"
#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "entities/kit/dialogo_linha.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// A looked-up column written into the row: the row's field and the table's column.
struct TBusca {
    const char* campo;
    const char* coluna;
};

// One coded field of the dialog: edit, button, the row's code, its description, the table and key
// of the lookup and the columns it fills.
struct TCampoCriterio {
    const char* edit;
    const char* botao;
    const char* rotulo;
    const char* codigo;
    const char* descricao;
    const char* tabela;
    const char* chave;
    const char* sql;
    TBusca buscas[2];  // an unused one has no field
};

const TCampoCriterio kCampos[] = {
    {"DBEdit4",
     "SpeedButton3",
     "Empresa",
     "CODIGO_EMPRESA",
     "EMPRESA",
     "TAVRO_FIS.EMPRESA",
     "CODIGO_EMPRESA",
     "SELECT /* PRG #4379 */ CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM TAVRO_FIS.EMPRESA",
     {{"EMPRESA", "RAZAO_SOCIAL"}, {nullptr, nullptr}}},
    {"DBEdit1",
     "SpeedButton1",
     "Espécie Título",
     "CODIGO_ESPECIE",
     "DESCRICAO",
     "TAVRO_FIN.ESPECIE_TITULO",
     "CODIGO_ESPECIE",
     "SELECT /* PRG #4379 */ CODIGO_ESPECIE \"Código Espécie\", DESCRICAO \"Descrição\" FROM TAVRO_FIN.ESPECIE_TITULO",
     {{"SEQUENCIAL_ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO"}, {"DESCRICAO", "DESCRICAO"}}},
    {"DBEdit2",
     "SpeedButton2",
     "Entidade",
     "CODIGO_ENTIDADE",
     "NOME",
     "TAVRO_VEN.ENTIDADE",
     "CODIGO_ENTIDADE",
     "SELECT /* PRG #4379 */ CODIGO_ENTIDADE \"Código Entidade\", NOME \"Razão Social\" FROM TAVRO_VEN.ENTIDADE",
     {{"ID_ENTIDADE", "ID_ENTIDADE"}, {"NOME", "NOME"}}},
};

class TF_CriterioPagamentoComissao : public TDialogoLinha<TF_DetailGrid5> {
public:
    explicit TF_CriterioPagamentoComissao(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
    {
        setObjectName(QStringLiteral("F_CriterioPagamentoComissao"));
        SetCaption(QStringLiteral("Critério Pagamento Comissão"));
        QFormLayout* form = Formulario();
        for (const TCampoCriterio& c : kCampos) {
            auto* linha = new QWidget(this);
            auto* h = new QHBoxLayout(linha);
            h->setContentsMargins(0, 0, 0, 0);
            auto* edit = new TDBEdit(linha);
            edit->setObjectName(QString::fromLatin1(c.edit));
            edit->SetDataSource(Fonte);
            edit->SetDataField(QString::fromLatin1(c.codigo));
            auto* botao = new QToolButton(linha);
            botao->setObjectName(QString::fromLatin1(c.botao));
            botao->setText(QStringLiteral("..."));
            auto* texto = new TDBText(linha);
            texto->SetDataSource(Fonte);
            texto->SetDataField(QString::fromLatin1(c.descricao));
            h->addWidget(edit, 1);
            h->addWidget(botao);
            h->addWidget(texto, 2);
            form->addRow(QString::fromUtf8(c.rotulo), linha);
            entities::LigaCampoCodificado(
                edit, botao, [this] { return static_cast<TDataSet*>(MainTable); }, CampoDoCriterio(c));
            if (!FirstTabField)
                FirstTabField = edit;
        }
        auto* percentual = new TDBEdit(this);
        percentual->setObjectName(QStringLiteral("DBEdit3"));
        percentual->SetDataSource(Fonte);
        percentual->SetDataField(QStringLiteral("PERCENTUAL_PAGAMENTO"));
        form->addRow(QStringLiteral("% Pagamento"), percentual);
        FormLayout->addStretch(1);
        resize(520, 220);
    }

private:
    // The field's picker, and its exit: nothing for a null code; an unknown code leaves the
    // looked-up columns empty.
    static entities::TCampoCodificado CampoDoCriterio(const TCampoCriterio& c)
    {
        entities::TCampoCodificado campo;
        campo.campoCodigo = QString::fromLatin1(c.codigo);
        campo.vazio = entities::TCodigoVazio::Propria;
        campo.dialogo.variante = entities::TDialogoPesquisa::PesquisaGlobal5;
        campo.dialogo.sql = QString::fromUtf8(c.sql);
        campo.dialogo.resultado = 1;
        campo.dialogo.coluna = 2;
        campo.dialogo.operador = 1;
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString chave = QString::fromLatin1(c.chave);
        QList<TBusca> buscas;
        for (const TBusca& b : c.buscas)
            if (b.campo)
                buscas << b;
        campo.saida = [codigo = campo.campoCodigo, tabela, chave, buscas](TDataSet* ds) {
            if (!ds)
                return;
            TField* f = ds->FieldByName(codigo);
            if (f->IsNull() || ds->State() == dsBrowse)
                return;
            for (const TBusca& b : buscas)
                ds->FieldByName(QString::fromLatin1(b.campo))
                    ->SetValue(BuscaCampo(tabela, QString::fromLatin1(b.coluna), chave, QString(), f->AsString()));
        };
        return campo;
    }
};

// Made by the agent screen at each use of its payment criteria.
const entities::TRegistroTela inscricao(QStringLiteral("TF_CriterioPagamentoComissao"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_CriterioPagamentoComissao>(owner);
});

}  // namespace
