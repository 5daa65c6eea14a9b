// TF_Entidade2_Representante_Detalhe_Regiao: one sales region of the agent, chosen by its sector;
// saves its row itself and reopens the agent's regions after a save.

#include "entities/kit/campo_codificado.h"
#include "entities/representante/dialogos/u_dialogo_agente.h"
#include "entities/kit/lista.h"
#include "entities/registro_telas.h"
#include "entities/representante/representante_aberto.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// A code of the row: its edit, button, name field and the lookup of the name.
struct TCodigoRegiao {
    const char* edit;
    const char* botao;
    // Field of the row that holds the code; LigaPesquisa and Saida both go by it.
    const char* campo;
    // The one text here with accented letters, so the constructor reads it as UTF-8 and the others
    // as Latin-1.
    const char* rotulo;
    // Field of the row that shows the name; Saida fills it.
    const char* nome;
    // Table and, below, key column from which Saida fetches the name of a code.
    const char* tabela;
    const char* chave;
};

// The position matters: entry 0 is the sector and 1 the region, and the same index selects the
// text in kPesquisas, the picker's parameters and the member DBEdit1 or DBEdit2. A new entry needs
// all of these and the loop's limit of 2 changed with it.
const TCodigoRegiao kCodigos[] = {
    {"DBEdit1", "b_setor", "SEQUENCIAL_SETOR_VENDA", "Setor", "NOME_SETOR", "TAVRO_FIN.Setor_Venda", "Sequencial_Setor_Venda"},
    {"DBEdit2", "b_regiao", "SEQUENCIAL_REGIAO_VENDA", "Região", "NOME_REGIAO", "TAVRO_FIN.Regiao_Venda",
     "Sequencial_Regiao_Venda"},
};

// The pickers (word search off, the code in the second column), the agent code bound from the row.
const char* const kPesquisas[] = {
    // Sectors with a region not yet the agent's (codes above 0), and sectors without any region.
    "SELECT /* PRG #4379 */ S.NOME \"Descrição\", S.SEQUENCIAL_SETOR_VENDA \"Código\"\n"
    "  FROM TAVRO_FIN.SETOR_VENDA S\n"
    " WHERE (S.SEQUENCIAL_SETOR_VENDA > 0\n"
    "        AND EXISTS (SELECT 1 FROM TAVRO_FIN.REGIAO_VENDA RV\n"
    "                     WHERE RV.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA\n"
    "                       AND NOT EXISTS (SELECT 1 FROM TAVRO_FIN.REGIAO_REPRESENTANTE RR\n"
    "                                        WHERE RR.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA\n"
    "                                          AND RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)))\n"
    "    OR NOT EXISTS (SELECT 1 FROM TAVRO_FIN.REGIAO_VENDA RV WHERE RV.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA)",
    // The sector's regions not yet the agent's.
    "SELECT /* PRG #4379 */ RV.NOME \"Descrição\", RV.SEQUENCIAL_REGIAO_VENDA \"Código\"\n"
    "  FROM TAVRO_FIN.REGIAO_VENDA RV\n"
    " WHERE RV.SEQUENCIAL_SETOR_VENDA = :SEQUENCIAL_SETOR_VENDA\n"
    "   AND NOT EXISTS (SELECT 1 FROM TAVRO_FIN.REGIAO_REPRESENTANTE RR\n"
    "                    WHERE RR.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA\n"
    "                      AND RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
};

// Builds its two code fields, sector and region, from kCodigos in one loop. The sector narrows the
// region picker through the row's SEQUENCIAL_SETOR_VENDA, so it is chosen first. Saida serves both
// edits and keeps the shown name in step with the code.
class TF_Entidade2_Representante_Detalhe_Regiao : public TDialogoAgente {
public:
    explicit TF_Entidade2_Representante_Detalhe_Regiao(QWidget* owner) : TDialogoAgente(owner)
    {
        setObjectName(QStringLiteral("F_Entidade2_Representante_Detalhe_Regiao"));
        SetCaption(QStringLiteral("Detalhes Entidade Região Venda"));
        for (int i = 0; i < 2; ++i) {
            const TCodigoRegiao& c = kCodigos[i];
            // Edita returns the button through this local pointer; it is needed only to tie the
            // picker to it, so no member keeps it.
            QToolButton* botao = nullptr;
            TDBEdit* edit = Edita(c.edit, c.campo, QString::fromUtf8(c.rotulo), &botao, c.botao);
            auto* nome = new TDBText(this);
            nome->SetDataSource(Fonte);
            nome->SetDataField(QString::fromLatin1(c.nome));
            Formulario()->addRow(QString(), nome);
            // The index is captured by value, because the loop variable is gone by the time the
            // button is used.
            LigaPesquisa(edit, botao, QString::fromLatin1(c.campo), [this, i] {
                entities::TPesquisaCodigo p;
                p.variante = entities::TDialogoPesquisa::PesquisaGlobal;
                p.sql = QString::fromUtf8(kPesquisas[i]);
                // The second column of both selects is the code, the value handed back to the
                // field.
                p.resultado = 2;
                p.palavra = false;
                // The region's select also needs the sector. While the row has none, the
                // comparison with null matches no region and the list is empty.
                p.parametros =
                    i == 0 ? QStringList{QStringLiteral("CODIGO_REPRESENTANTE")}
                           : QStringList{QStringLiteral("SEQUENCIAL_SETOR_VENDA"), QStringLiteral("CODIGO_REPRESENTANTE")};
                return entities::AbrePesquisa(p, Item());
            });
            // Keeping a reference to the entry is sound because kCodigos lives as long as the
            // program.
            edit->OnExit = [this, &c](QObject*) { Saida(c); };
            (i == 0 ? DBEdit1 : DBEdit2) = edit;
        }
        FormLayout->addStretch(1);
        resize(460, 200);
    }

    void B_NovoClick(QObject* sender) override
    {
        // The base handler goes first, so the focus set afterwards, on the sector, is the one that
        // stays.
        TDialogoLinha::B_NovoClick(sender);
        if (DBEdit1->isVisible())
            DBEdit1->setFocus();
    }

    TDBEdit* DBEdit2 = nullptr;

protected:
    // The regions again for the agent (the sector parameter keeps its value).
    void Reabre() override
    {
        if (entities::representante::Aberta() && Item()) {
            // The query is closed before its parameter changes and opened again after, so that the
            // new agent code takes effect. Just this parameter is written.
            Item()->Close();
            Item()
                ->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))
                .SetAsFloat(entities::representante::CodigoRepresentante());
            Item()->Open();
        }
    }

private:
    // Refreshes the name beside a code when its edit is left. It shows no message and does not
    // abort, unlike the exits of the collection kind and product line dialogs.
    void Saida(const TCodigoRegiao& c)
    {
        TQuery* linha = Item();
        // Outside an edit the row must not be written, so merely passing through the field changes
        // nothing.
        if (!linha || !EmEdicaoLinha())
            return;
        TField* codigo = linha->FieldByName(QString::fromLatin1(c.campo));
        // A null code clears the name instead of keeping the previous one. Otherwise column Nome
        // is read from the entry's table by its key, such as TAVRO_FIN.Setor_Venda by
        // Sequencial_Setor_Venda.
        linha->FieldByName(QString::fromLatin1(c.nome))
            ->SetValue(codigo->IsNull() ? QVariant()
                                        : BuscaCampo(QString::fromLatin1(c.tabela), QStringLiteral("Nome"),
                                                     QString::fromLatin1(c.chave), QString(), codigo->Value()));
    }
};

// Made by the agent screen at its creation.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Representante_Detalhe_Regiao"),
                                        [](QWidget* owner) -> TForm* {
                                            return TForm::Create<TF_Entidade2_Representante_Detalhe_Regiao>(owner);
                                        });

}  // namespace
