// Novacor's sanitary certificate: lunavex's form and block, a new page for every note, and the
// observations in a block at the foot of each page; the preview is switched on.

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"
#include "printing/certificates/lunavex.h"

using namespace tavro::printing::certificates;

void impressao_certificado_sanitario_novacor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    Corpo corpo = CorpoLunavex(kBlocoLunavex);
    corpo.observacao = Observacao::Rodape;
    corpo.quebraPorNota = true;
    corpo.preparo = [](Tela& t) { t.RDprint1->OpcoesPreview.Preview = true; };
    ImprimeCorpo(tela, corpo);
}
