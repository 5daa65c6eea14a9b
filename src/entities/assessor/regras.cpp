// The advisor's new row: its id from the sequence and the entity.

#include "entities/assessor/u_entidade2_assessor.h"

#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

void TF_Entidade2_AssessorPecuario::Q_AssessorPecuarioAfterInsert(TDataSet*)
{
    Campo("ID_ASSESSOR_PECUARIO")->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_PEC.SQ_ASSESSOR_PECUARIO")));
    Campo("ID_ENTIDADE")->SetValue(EntidadeDetalhe("ID_ENTIDADE"));
}
