<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name></name>
    <message id="30027">
        <source>Preset</source>
        <translation>預設</translation>
    </message>
    <message id="30320">
        <source>Mic</source>
        <translation>話筒</translation>
    </message>
    <message id="30321">
        <source>Music</source>
        <translation>音樂</translation>
    </message>
    <message id="30325">
        <source>Effect</source>
        <translation>效果</translation>
    </message>
    <message id="30326">
        <source>Echo</source>
        <translation>回聲</translation>
    </message>
    <message id="30327">
        <source>Reverb</source>
        <translation>混響</translation>
    </message>
    <message id="30960">
        <source>Exciter</source>
        <translation>激勵器</translation>
    </message>
    <message id="30961">
        <source>BBE</source>
        <translation>BBE</translation>
    </message>
    <message id="30322">
        <source>L/R</source>
        <translation>主聲道</translation>
    </message>
    <message id="30323">
        <source>Center</source>
        <translation>中置</translation>
    </message>
    <message id="30324">
        <source>Woofer</source>
        <translation>超低音</translation>
    </message>
    <message id="30328">
        <source>Mic and music</source>
        <translation>話筒和音樂</translation>
    </message>
    <message id="30330">
        <source>level</source>
        <translation>音量</translation>
    </message>
    <message id="30331">
        <source>limit</source>
        <translation>限制器</translation>
    </message>
    <message id="30332">
        <source>delay</source>
        <translation>延時</translation>
    </message>
    <message id="30333">
        <source>left delay</source>
        <translation>左延時</translation>
    </message>
    <message id="30334">
        <source>right delay</source>
        <translation>右延時</translation>
    </message>
    <message id="30335">
        <source>balance</source>
        <translation>平衡</translation>
    </message>
    <message id="30336">
        <source>music level</source>
        <translation>音樂音量</translation>
    </message>
    <message id="30337">
        <source>mic level</source>
        <translation>話筒音量</translation>
    </message>
    <message id="30338">
        <source>DVD level</source>
        <translation>DVD音量</translation>
    </message>
    <message id="30339">
        <source>BGM level</source>
        <translation>BGM音量</translation>
    </message>
    <message id="30340">
        <source>AGC</source>
        <translation>自動增益</translation>
    </message>
    <message id="30341">
        <source>mute</source>
        <translation>靜音</translation>
    </message>
    <message id="30342">
        <source>phase invert</source>
        <translation>反相</translation>
    </message>
    <message id="30343">
        <source>gate</source>
        <translation>噪聲門</translation>
    </message>
    <message id="30344">
        <source>effect</source>
        <translation>效果</translation>
    </message>
    <message id="30345">
        <source>input select</source>
        <translation>輸入選擇</translation>
    </message>
    <message id="30346">
        <source>feedback suppression</source>
        <oldsource>FBT</oldsource>
        <translation>反饋抑制</translation>
    </message>
    <message id="30349">
        <source>left repeat</source>
        <translation>左重複</translation>
    </message>
    <message id="30350">
        <source>right repeat</source>
        <translation>右重複</translation>
    </message>
    <message id="30351">
        <source>double</source>
        <translation>雙重</translation>
    </message>
    <message id="30354">
        <source>pre-delay</source>
        <translation>預延時</translation>
    </message>
    <message id="30355">
        <source>time</source>
        <translation>時間</translation>
    </message>
    <message id="30356">
        <source>exciter</source>
        <translation>激勵</translation>
    </message>
    <message id="30357">
        <source>high cut</source>
        <translation>高切</translation>
    </message>
    <message id="30358">
        <source>low cut</source>
        <translation>低切</translation>
    </message>
    <message id="30360">
        <source>EQ band %1 frequency</source>
        <translation>均衡 第%1段 頻率</translation>
    </message>
    <message id="30361">
        <source>EQ band %1 Q</source>
        <translation>均衡 第%1段 Q值</translation>
    </message>
    <message id="30362">
        <source>EQ band %1 gain</source>
        <translation>均衡 第%1段 增益</translation>
    </message>
    <message id="30363">
        <source>EQ band %1 type</source>
        <translation>均衡 第%1段 類型</translation>
    </message>
    <message id="30365">
        <source>high-pass frequency</source>
        <translation>高通 頻率</translation>
    </message>
    <message id="30366">
        <source>high-pass type</source>
        <translation>高通 類型</translation>
    </message>
    <message id="30367">
        <source>low-pass frequency</source>
        <translation>低通 頻率</translation>
    </message>
    <message id="30368">
        <source>low-pass type</source>
        <translation>低通 類型</translation>
    </message>
    <message id="30410">
        <source>name</source>
        <translation>名稱</translation>
    </message>
    <message id="30411">
        <source>mode</source>
        <translation>模式</translation>
    </message>
    <message id="30412">
        <source>low band frequency</source>
        <translation>低頻頻率</translation>
    </message>
    <message id="30413">
        <source>low band gain</source>
        <translation>低頻增益</translation>
    </message>
    <message id="30414">
        <source>high band frequency</source>
        <translation>高頻頻率</translation>
    </message>
    <message id="30415">
        <source>high band gain</source>
        <translation>高頻增益</translation>
    </message>
    <message id="30416">
        <source>switch</source>
        <translation>開關</translation>
    </message>
    <message id="30417">
        <source>peak frequency</source>
        <translation>峰值頻率</translation>
    </message>
    <message id="30418">
        <source>peak gain</source>
        <translation>峰值增益</translation>
    </message>
    <message id="30419">
        <source>peak width</source>
        <translation>峰值帶寬</translation>
    </message>
    <message id="30420">
        <source>shelf frequency</source>
        <translation>高架頻率</translation>
    </message>
    <message id="30421">
        <source>shelf gain</source>
        <translation>高架增益</translation>
    </message>
    <message id="30422">
        <source>shelf width</source>
        <translation>高架帶寬</translation>
    </message>
    <message id="30423">
        <source>spare mute bits</source>
        <translation>備用靜音位</translation>
    </message>
    <message id="30380">
        <source>BYPASS</source>
        <translation>旁通</translation>
    </message>
    <message id="30381">
        <source>Butterworth -6dB</source>
        <translation>巴特沃斯 -6dB</translation>
    </message>
    <message id="30382">
        <source>Bessel -6dB</source>
        <translation>貝塞爾 -6dB</translation>
    </message>
    <message id="30383">
        <source>Butterworth -12dB</source>
        <translation>巴特沃斯 -12dB</translation>
    </message>
    <message id="30384">
        <source>Bessel -12dB</source>
        <translation>貝塞爾 -12dB</translation>
    </message>
    <message id="30385">
        <source>Linkwitz-Riley -12dB</source>
        <translation>林奎茨-瑞利 -12dB</translation>
    </message>
    <message id="30386">
        <source>Butterworth -18dB</source>
        <translation>巴特沃斯 -18dB</translation>
    </message>
    <message id="30387">
        <source>Bessel -18dB</source>
        <translation>貝塞爾 -18dB</translation>
    </message>
    <message id="30388">
        <source>Butterworth -24dB</source>
        <translation>巴特沃斯 -24dB</translation>
    </message>
    <message id="30389">
        <source>Bessel -24dB</source>
        <translation>貝塞爾 -24dB</translation>
    </message>
    <message id="30390">
        <source>Linkwitz-Riley -24dB</source>
        <translation>林奎茨-瑞利 -24dB</translation>
    </message>
    <message id="30391">
        <source>Peak</source>
        <translation>峰值</translation>
    </message>
    <message id="30392">
        <source>Low Shelf</source>
        <translation>低架</translation>
    </message>
    <message id="30393">
        <source>High Shelf</source>
        <translation>高架</translation>
    </message>
    <message id="30394">
        <source>Low Cut</source>
        <translation>低切</translation>
    </message>
    <message id="30395">
        <source>High Cut</source>
        <translation>高切</translation>
    </message>
    <message id="30438">
        <source>out of range</source>
        <translation>超出範圍</translation>
    </message>
    <message id="30430">
        <source>on</source>
        <translation>開</translation>
    </message>
    <message id="30431">
        <source>off</source>
        <translation>關</translation>
    </message>
    <message id="30432">
        <source>inverted</source>
        <translation>反相</translation>
    </message>
    <message id="30433">
        <source>normal</source>
        <translation>正常</translation>
    </message>
    <message id="30434">
        <source>muted</source>
        <translation>靜音</translation>
    </message>
    <message id="30435">
        <source>unmuted</source>
        <translation>未靜音</translation>
    </message>
    <message id="30404">
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message id="30405">
        <source>Level %1</source>
        <translation>%1級</translation>
    </message>
    <message id="30406">
        <source>AUTO</source>
        <translation>自動</translation>
    </message>
    <message id="30254">
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message id="30255">
        <source>BGM</source>
        <translation>BGM</translation>
    </message>
    <message id="30437">
        <source>stereo</source>
        <translation>立體聲</translation>
    </message>
    <message id="30436">
        <source>mono</source>
        <translation>單聲道</translation>
    </message>
    <message id="30376">
        <source>%1 %2</source>
        <translation>%1%2</translation>
    </message>
    <message id="30375">
        <source>%1 (%2 to %3)</source>
        <translation>%1（%2 至 %3）</translation>
    </message>
    <message id="30440">
        <source>No change</source>
        <translation>沒有變化</translation>
    </message>
    <message id="30441">
        <source>%1 EQ band %2</source>
        <translation>%1 均衡 第%2段</translation>
    </message>
    <message id="30442">
        <source>%1 %2 → %3</source>
        <translation>%1 %2 → %3</translation>
    </message>
    <message id="30445">
        <source>, </source>
        <translation>、</translation>
    </message>
    <message id="30443">
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message id="30444">
        <source>%1: %2 parameters</source>
        <translation>%1：%2 個參數</translation>
    </message>
    <message id="30446">
        <source>%1 parameters</source>
        <translation>%1 個參數</translation>
    </message>
    <message id="30329">
        <source>Aux</source>
        <translation>輔助</translation>
    </message>
    <message id="30352">
        <source>mono</source>
        <translation>單聲道</translation>
    </message>
    <message id="30353">
        <source>stereo</source>
        <translation>立體聲</translation>
    </message>
    <message id="30370">
        <source>value</source>
        <translation>數值</translation>
    </message>
    <message id="30371">
        <source>%1 (%2 to %3); type a value in the box below and press Enter</source>
        <translation>%1（%2 至 %3）；可在下面的方框輸入數值後按回車</translation>
    </message>
    <message id="30372">
        <source>On</source>
        <translation>開</translation>
    </message>
    <message id="30373">
        <source>Off</source>
        <translation>關</translation>
    </message>
    <message id="30449">
        <source>Open %1</source>
        <translation>打開 %1</translation>
    </message>
    <message id="30447">
        <source>%1 from %2</source>
        <translation>%1（取自 %2）</translation>
    </message>
    <message id="30448">
        <source>%1 parameters from %2</source>
        <translation>%1 個參數（取自 %2）</translation>
    </message>
    <message id="30046">
        <source>Level</source>
        <translation>音量</translation>
    </message>
    <message id="30055">
        <source>Level</source>
        <translation>音量</translation>
    </message>
    <message id="30054">
        <source>   Limit</source>
        <translation>   限制器</translation>
    </message>
    <message id="30059">
        <source>   Limit</source>
        <translation>   限制器</translation>
    </message>
    <message id="30058">
        <source>FBT</source>
        <translation>反饋抑制</translation>
    </message>
    <message id="30053">
        <source>Gate</source>
        <translation>噪聲門</translation>
    </message>
    <message id="30060">
        <source>Gate</source>
        <translation>噪聲門</translation>
    </message>
    <message id="30083">
        <source>Inv</source>
        <translation>反相</translation>
    </message>
    <message id="30061">
        <source>Level</source>
        <translation>音量</translation>
    </message>
    <message id="30064">
        <source>Select</source>
        <translation>選擇</translation>
    </message>
    <message id="30099">
        <source>Level</source>
        <translation>音量</translation>
    </message>
    <message id="30066">
        <source>Balance</source>
        <translation>平衡</translation>
    </message>
    <message id="30067">
        <source>  Mic</source>
        <translation>  話筒</translation>
    </message>
    <message id="30068">
        <source>Music</source>
        <translation>音樂</translation>
    </message>
    <message id="30070">
        <source>L Delay</source>
        <translation>左延時</translation>
    </message>
    <message id="30126">
        <source>R Delay</source>
        <translation>右延時</translation>
    </message>
    <message id="30024">
        <source>Mute</source>
        <translation>靜音</translation>
    </message>
    <message id="30096">
        <source>Effect</source>
        <translation>效果</translation>
    </message>
    <message id="30071">
        <source>Level</source>
        <translation>音量</translation>
    </message>
    <message id="30072">
        <source>Delay</source>
        <translation>延時</translation>
    </message>
    <message id="30074">
        <source>Music</source>
        <translation>音樂</translation>
    </message>
    <message id="30075">
        <source>  Mic</source>
        <translation>  話筒</translation>
    </message>
    <message id="30078">
        <source>Level</source>
        <translation>音量</translation>
    </message>
    <message id="30081">
        <source>AGC</source>
        <translation>自動增益</translation>
    </message>
    <message id="30112">
        <source>Delay</source>
        <translation>延時</translation>
    </message>
    <message id="30111">
        <source>Balance</source>
        <translation>平衡</translation>
    </message>
    <message id="30086">
        <source>  Mic</source>
        <translation>  話筒</translation>
    </message>
    <message id="30087">
        <source>Music</source>
        <translation>音樂</translation>
    </message>
    <message id="30034">
        <source>Mute</source>
        <translation>靜音</translation>
    </message>
    <message id="30028">
        <source>Mic&amp;&amp;Music</source>
        <translation>話筒和音樂</translation>
    </message>
    <message id="30116">
        <source>Mic</source>
        <translation>話筒</translation>
    </message>
    <message id="30117">
        <source>Music</source>
        <translation>音樂</translation>
    </message>
    <message id="30118">
        <source>L/R</source>
        <translation>主聲道</translation>
    </message>
    <message id="30119">
        <source>Center</source>
        <translation>中置</translation>
    </message>
    <message id="30121">
        <source>Woofer</source>
        <translation>超低音</translation>
    </message>
    <message id="30122">
        <source>Effect</source>
        <translation>效果</translation>
    </message>
    <message id="30240">
        <source>Echo</source>
        <translation>回聲</translation>
    </message>
    <message id="30241">
        <source>Reverb</source>
        <translation>混響</translation>
    </message>
    <message id="30242">
        <source>RDly</source>
        <translation>右延時</translation>
    </message>
    <message id="30243">
        <source>RRep</source>
        <translation>右重複</translation>
    </message>
    <message id="30244">
        <source>Level</source>
        <translation>回聲音量</translation>
    </message>
    <message id="30245">
        <source>Double</source>
        <translation>雙重</translation>
    </message>
    <message id="30246">
        <source>Mono</source>
        <translation>單聲道</translation>
    </message>
    <message id="30247">
        <source>Stereo</source>
        <translation>立體聲</translation>
    </message>
    <message id="30248">
        <source>Level</source>
        <translation>混響音量</translation>
    </message>
    <message id="30249">
        <source>Pre Dly</source>
        <translation>預延時</translation>
    </message>
    <message id="30250">
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message id="30251">
        <source>Exciter</source>
        <translation>激勵</translation>
    </message>
    <message id="30252">
        <source>Hi Cut</source>
        <translation>高切</translation>
    </message>
    <message id="30253">
        <source>Lo Cut</source>
        <translation>低切</translation>
    </message>
    <message id="30256">
        <source>ON</source>
        <translation>開</translation>
    </message>
    <message id="30652">
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message id="30231">
        <source>LDly</source>
        <translation>左延時</translation>
    </message>
    <message id="30048">
        <source>Delay</source>
        <translation>延時</translation>
    </message>
    <message id="30232">
        <source>LRep</source>
        <translation>左重複</translation>
    </message>
    <message id="30049">
        <source>Repeat</source>
        <translation>重複</translation>
    </message>
    <message id="30653">
        <source>Music BBE settings</source>
        <translation>音樂 BBE 設定</translation>
    </message>
    <message id="30654">
        <source>Mic exciter settings</source>
        <translation>話筒激勵設定</translation>
    </message>
    <message id="30668">
        <source>%1 in metres</source>
        <translation>%1（米）</translation>
    </message>
    <message id="30015">
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message id="30655">
        <source>FX4 Editor</source>
        <translation>FX4 編輯器</translation>
    </message>
    <message id="30674">
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message id="30676">
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message id="30218">
        <source>Expert</source>
        <translation>專業箱參考值</translation>
    </message>
    <message id="30219">
        <source>Cantora</source>
        <translation>包房箱參考值</translation>
    </message>
    <message id="30202">
        <source>Low Frequency</source>
        <translation>低頻頻率</translation>
    </message>
    <message id="30203">
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message id="30204">
        <source>High Frequency</source>
        <translation>高頻頻率</translation>
    </message>
    <message id="30205">
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message id="30216">
        <source>ON</source>
        <translation>激勵開</translation>
    </message>
    <message id="30217">
        <source>OFF</source>
        <translation>激勵關</translation>
    </message>
    <message id="30224">
        <source>AUTO</source>
        <translation>自動狀態</translation>
    </message>
    <message id="30225">
        <source>In Auto mode, BBE will turn off automatically when MIC has signal</source>
        <translation>自動狀態下話筒打開時將自動關閉激勵效果</translation>
    </message>
    <message id="30200">
        <source>BBE Setting</source>
        <translation>音樂激勵設定</translation>
    </message>
    <message id="30670">
        <source>BBE peak Q</source>
        <translation>BBE 峰值 Q值</translation>
    </message>
    <message id="30669">
        <source>What AUTO does</source>
        <translation>自動狀態說明</translation>
    </message>
    <message id="30906">
        <source>Compare with file</source>
        <translation>與文件比較</translation>
    </message>
    <message id="30907">
        <source>Parameter</source>
        <translation>參數</translation>
    </message>
    <message id="30908">
        <source>Current</source>
        <translation>目前</translation>
    </message>
    <message id="30909">
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message id="30671">
        <source>Differences</source>
        <translation>差異</translation>
    </message>
    <message id="30910">
        <source>Apply selected</source>
        <translation>套用所選</translation>
    </message>
    <message id="30911">
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message id="30912">
        <source>No differences</source>
        <translation>沒有差異</translation>
    </message>
    <message id="30222">
        <source>Expert</source>
        <translation>專業箱參考值</translation>
    </message>
    <message id="30223">
        <source>Cantora</source>
        <translation>包房箱參考值</translation>
    </message>
    <message id="30210">
        <source>Low Frequency</source>
        <translation>低頻頻率</translation>
    </message>
    <message id="30211">
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message id="30212">
        <source>High Frequency</source>
        <translation>高頻頻率</translation>
    </message>
    <message id="30213">
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message id="30207">
        <source>Exciter Setting</source>
        <translation>話筒激勵設定</translation>
    </message>
    <message id="30582">
        <source>MIC</source>
        <translation>話筒</translation>
    </message>
    <message id="30583">
        <source>IN L</source>
        <translation>輸入左</translation>
    </message>
    <message id="30584">
        <source>IN R</source>
        <translation>輸入右</translation>
    </message>
    <message id="30585">
        <source>OUT L</source>
        <translation>輸出左</translation>
    </message>
    <message id="30586">
        <source>OUT R</source>
        <translation>輸出右</translation>
    </message>
    <message id="30587">
        <source>CNT</source>
        <translation>中置</translation>
    </message>
    <message id="30588">
        <source>WOOF</source>
        <translation>超低音</translation>
    </message>
    <message id="30589">
        <source>AUX L</source>
        <translation>輔助左</translation>
    </message>
    <message id="30590">
        <source>AUX R</source>
        <translation>輔助右</translation>
    </message>
    <message id="30580">
        <source>Level Meter</source>
        <translation>音量表</translation>
    </message>
    <message id="30581">
        <source> Clip</source>
        <translation> 削波</translation>
    </message>
    <message id="30591">
        <source>The unit does not answer level requests; the display has stopped.</source>
        <translation>機器不回應音量請求，顯示已停止。</translation>
    </message>
    <message id="30592">
        <source>Retry</source>
        <translation>重試</translation>
    </message>
    <message id="30542">
        <source>UnLock</source>
        <translation>解鎖</translation>
    </message>
    <message id="30543">
        <source>UnLock Password</source>
        <translation>解鎖密碼</translation>
    </message>
    <message id="30101">
        <source>Operation Lock</source>
        <translation>操作鎖</translation>
    </message>
    <message id="30541">
        <source>Lock Password</source>
        <translation>鎖定密碼</translation>
    </message>
    <message id="30001">
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message id="30002">
        <source>Open</source>
        <translation>打開PC的預設文件</translation>
    </message>
    <message id="30003">
        <source>Save</source>
        <translation>保存預設文件到PC</translation>
    </message>
    <message id="30004">
        <source>Upload</source>
        <translation>整機數據上傳到PC</translation>
    </message>
    <message id="30005">
        <source>Download</source>
        <translation>由PC下傳整機數據</translation>
    </message>
    <message id="30006">
        <source>Factory Default</source>
        <translation>機器恢復出廠設置</translation>
    </message>
    <message id="30007">
        <source>Exit</source>
        <translation>離開</translation>
    </message>
    <message id="30008">
        <source>View</source>
        <translation>窗體</translation>
    </message>
    <message id="30009">
        <source>Status Bar</source>
        <translation>狀態欄</translation>
    </message>
    <message id="30010">
        <source>Tool Bar</source>
        <translation>工具欄</translation>
    </message>
    <message id="30011">
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message id="30012">
        <source>COM Setup</source>
        <translation>COM口設置</translation>
    </message>
    <message id="30014">
        <source>Help</source>
        <translation>幫助</translation>
    </message>
    <message id="30098">
        <source>Status</source>
        <translation>工作狀態</translation>
    </message>
    <message id="30102">
        <source>Level Display</source>
        <translation>音量顯示</translation>
    </message>
    <message id="30970">
        <source>Network Setup</source>
        <translation>網絡設置</translation>
    </message>
    <message id="30031">
        <source>Memorize</source>
        <translation>斷電記憶</translation>
    </message>
    <message id="30032">
        <source>Forget</source>
        <translation>斷電不記憶</translation>
    </message>
    <message id="30033">
        <source>U01</source>
        <translation>斷電不記憶且開機默認U01</translation>
    </message>
    <message id="30022">
        <source>Store</source>
        <translation>存儲</translation>
    </message>
    <message id="30023">
        <source>Recall</source>
        <translation>調用</translation>
    </message>
    <message id="30026">
        <source>Number</source>
        <translation>編號</translation>
    </message>
    <message id="30025">
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message id="30650">
        <source>Phaser</source>
        <translation>移相器</translation>
    </message>
    <message id="30651">
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message id="30108">
        <source>Gain</source>
        <translation>音量</translation>
    </message>
    <message id="30016">
        <source>Mic</source>
        <translation>話筒</translation>
    </message>
    <message id="30017">
        <source>Music</source>
        <translation>音樂</translation>
    </message>
    <message id="30018">
        <source>L/R</source>
        <translation>主聲道</translation>
    </message>
    <message id="30107">
        <source>Center</source>
        <translation>中置</translation>
    </message>
    <message id="30020">
        <source>Woofer</source>
        <translation>超低音</translation>
    </message>
    <message id="30021">
        <source>Effect</source>
        <translation>效果</translation>
    </message>
    <message id="30089">
        <source>Disconnect</source>
        <translation>斷線</translation>
    </message>
    <message id="30090">
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message id="30408">
        <source>OnLine</source>
        <translation>在線</translation>
    </message>
    <message id="30407">
        <source>OffLine</source>
        <translation>離線</translation>
    </message>
    <message id="30304">
        <source>%1 change(s) never confirmed by the unit.</source>
        <translation>有 %1 項修改未得到機器確認。</translation>
    </message>
    <message id="30306">
        <source>%1 already exists. Replace it?</source>
        <translation>%1 已存在，要替換嗎？</translation>
    </message>
    <message id="30305">
        <source>Saved %1</source>
        <translation>已保存 %1</translation>
    </message>
    <message id="30311">
        <source>Opened %1</source>
        <translation>已打開 %1</translation>
    </message>
    <message id="30313">
        <source>Preset files (*.prs)</source>
        <translation>預設文件 (*.prs)</translation>
    </message>
    <message id="30664">
        <source>Whole-unit files (*.unt)</source>
        <translation>整機數據文件 (*.unt)</translation>
    </message>
    <message id="30409">
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message id="30902">
        <source>Undo</source>
        <translation>撤銷</translation>
    </message>
    <message id="30903">
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message id="30901">
        <source>Edit</source>
        <translation>編輯</translation>
    </message>
    <message id="30904">
        <source>Copy A to B</source>
        <translation>複製A到B</translation>
    </message>
    <message id="30905">
        <source>Copy B to A</source>
        <translation>複製B到A</translation>
    </message>
    <message id="30913">
        <source>Compare with file…</source>
        <translation>與文件比較…</translation>
    </message>
    <message id="30657">
        <source>Setting A</source>
        <translation>設置 A</translation>
    </message>
    <message id="30658">
        <source>Setting B</source>
        <translation>設置 B</translation>
    </message>
    <message id="30659">
        <source>%1: 1 command sent</source>
        <translation>%1：已發送 1 條命令</translation>
    </message>
    <message id="30660">
        <source>%1: %2 commands sent</source>
        <translation>%1：已發送 %2 條命令</translation>
    </message>
    <message id="30374">
        <source>Main window</source>
        <translation>主窗口</translation>
    </message>
    <message id="30662">
        <source>Pages</source>
        <translation>頁面</translation>
    </message>
    <message id="30663">
        <source>Status bar message</source>
        <translation>狀態欄信息</translation>
    </message>
    <message id="30665">
        <source>Preset load</source>
        <translation>載入預設</translation>
    </message>
    <message id="30303">
        <source>The connection to the unit on %1 was lost; the editor is off line.</source>
        <translation>與 %1 上機器的連線已中斷，編輯器已離線。</translation>
    </message>
    <message id="30301">
        <source>On line: %1, &quot;%2&quot;, unit address %3</source>
        <translation>在線：%1，「%2」，機器地址 %3</translation>
    </message>
    <message id="30300">
        <source>Off line: changes stay in the editor; on connecting you choose whether the unit takes them.</source>
        <translation>離線：修改保留在編輯器中；連線時由您選擇是否發送到機器。</translation>
    </message>
    <message id="30302">
        <source>Unit not answering…</source>
        <translation>機器沒有回應…</translation>
    </message>
    <message id="30312">
        <source>Not connected</source>
        <translation>未連線</translation>
    </message>
    <message id="30308">
        <source>%1: busy — another program is using it</source>
        <translation>%1：忙 — 另一個程序正在使用</translation>
    </message>
    <message id="30309">
        <source>%1: no such device</source>
        <translation>%1：沒有這個設備</translation>
    </message>
    <message id="30307">
        <source>%1: permission denied — add the user to the dialout group</source>
        <translation>%1：沒有權限 — 請把用戶加入 dialout 組</translation>
    </message>
    <message id="30310">
        <source>Found &quot;%1&quot;, expected &quot;%2&quot;</source>
        <translation>找到「%1」，應為「%2」</translation>
    </message>
    <message id="30656">
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message id="30035">
        <source>Scanning</source>
        <translation>搜索</translation>
    </message>
    <message id="30036">
        <source>No Device found.</source>
        <translation>未發現USB硬件，確認進入演示模式。</translation>
    </message>
    <message id="30037">
        <source>Scanning</source>
        <translation>重新搜索</translation>
    </message>
    <message id="30038">
        <source>Exit</source>
        <translation>演示模式</translation>
    </message>
    <message id="30314">
        <source>Device Connecting</source>
        <translation>設備連接中</translation>
    </message>
    <message id="30672">
        <source>Serial ports</source>
        <translation>串口</translation>
    </message>
    <message id="30673">
        <source>Scan progress</source>
        <translation>搜索進度</translation>
    </message>
    <message id="30500">
        <source>IP Address : </source>
        <translation>IP地址：</translation>
    </message>
    <message id="30501">
        <source>IP Address</source>
        <translation>IP地址</translation>
    </message>
    <message id="30502">
        <source>Port : </source>
        <translation>端口：</translation>
    </message>
    <message id="30503">
        <source>TCP Port</source>
        <translation>TCP端口</translation>
    </message>
    <message id="30504">
        <source>Find units on the network (UDP %1)</source>
        <translation>在網絡上查找機器（UDP %1）</translation>
    </message>
    <message id="30505">
        <source>Find units on the network</source>
        <translation>在網絡上查找機器</translation>
    </message>
    <message id="30506">
        <source>Units found</source>
        <translation>找到的機器</translation>
    </message>
    <message id="30508">
        <source>Connect to the unit chosen</source>
        <translation>連線到所選機器</translation>
    </message>
    <message id="30677">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="30509">
        <source>Cannot listen on UDP %1: %2</source>
        <translation>無法監聽 UDP %1：%2</translation>
    </message>
    <message id="30511">
        <source>On line: disconnect before connecting to another unit.</source>
        <translation>在線：連線到另一台機器前請先斷線。</translation>
    </message>
    <message id="30510">
        <source>Listening on UDP %1.</source>
        <translation>正在監聽 UDP %1。</translation>
    </message>
    <message id="30397">
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message id="30607">
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message id="30608">
        <source>Coefficient</source>
        <translation>係數</translation>
    </message>
    <message id="30605">
        <source>Phaser Setting</source>
        <translation>移相器設定</translation>
    </message>
    <message id="30609">
        <source>Bypass</source>
        <translation>旁通</translation>
    </message>
    <message id="30610">
        <source>Send</source>
        <translation>發送</translation>
    </message>
    <message id="30593">
        <source>Process</source>
        <translation>處理中</translation>
    </message>
    <message id="30594">
        <source>Progress</source>
        <translation>進度</translation>
    </message>
    <message id="30524">
        <source>Recall Preset</source>
        <translation>調用預設</translation>
    </message>
    <message id="30601">
        <source>Early AP</source>
        <translation>早期全通</translation>
    </message>
    <message id="30602">
        <source>Tank AP</source>
        <translation>混響全通</translation>
    </message>
    <message id="30603">
        <source>Tank FF</source>
        <translation>混響前饋</translation>
    </message>
    <message id="30604">
        <source>Tank FB</source>
        <translation>混響反饋</translation>
    </message>
    <message id="30600">
        <source>Reverb Setting</source>
        <translation>混響設定</translation>
    </message>
    <message id="30520">
        <source>Preset Name</source>
        <translation>預設名稱</translation>
    </message>
    <message id="30521">
        <source>Preset name</source>
        <translation>預設名稱</translation>
    </message>
    <message id="30523">
        <source>Store Preset</source>
        <translation>存儲預設</translation>
    </message>
    <message id="30666">
        <source>%1 up</source>
        <translation>%1 增加</translation>
    </message>
    <message id="30667">
        <source>%1 down</source>
        <translation>%1 減少</translation>
    </message>
    <message id="30396">
        <source>EQ</source>
        <translation>段</translation>
    </message>
    <message id="30398">
        <source>Q</source>
        <translation>Q值</translation>
    </message>
    <message id="30399">
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message id="30400">
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message id="30401">
        <source>ByPass</source>
        <translation>旁通</translation>
    </message>
    <message id="30369">
        <source>response</source>
        <translation>頻率響應</translation>
    </message>
    <message id="30364">
        <source>EQ band %1 bypass</source>
        <translation>均衡 第%1段 旁通</translation>
    </message>
    <message id="30402">
        <source>High Pass</source>
        <translation>高通</translation>
    </message>
    <message id="30403">
        <source>Low Pass</source>
        <translation>低通</translation>
    </message>
    <message id="30620">
        <source>COM Port Error!!</source>
        <translation>COM口錯誤！！</translation>
    </message>
    <message id="30621">
        <source>The Control Unit&apos;s Type is UnMatched!!</source>
        <translation>控制機器的型號不匹配！！</translation>
    </message>
    <message id="30622">
        <source>The Control Unit&apos;s Version is UnMatched!!</source>
        <translation>控制機器的版本不匹配！！</translation>
    </message>
    <message id="30623">
        <source>You Must Connect First !!</source>
        <translation>請先連線！！</translation>
    </message>
    <message id="30624">
        <source>No Saving Preset Exist!!</source>
        <translation>沒有已存儲的預設！！</translation>
    </message>
    <message id="30625">
        <source>Are you Sure to Reset Unit to Factory Default?</source>
        <translation>確定要把機器恢復出廠設置嗎？</translation>
    </message>
    <message id="30626">
        <source>Uploading presets now, please wait...</source>
        <translation>正在上傳預設，請稍候……</translation>
    </message>
    <message id="30627">
        <source>Downloading presets now, please wait...</source>
        <translation>正在下傳預設，請稍候……</translation>
    </message>
    <message id="30628">
        <source>Password Error!!</source>
        <translation>密碼錯誤！！</translation>
    </message>
    <message id="30629">
        <source>Check Time Out!</source>
        <translation>檢查超時！</translation>
    </message>
    <message id="30630">
        <source> The unit type is unmatched!! </source>
        <translation>機器型號不匹配！！</translation>
    </message>
    <message id="30631">
        <source> The file can not be loaded all presets !! </source>
        <translation>文件不能載入全部預設！！</translation>
    </message>
    <message id="30632">
        <source> The file not match the machine !! </source>
        <translation>文件與機器不匹配！！</translation>
    </message>
    <message id="30522">
        <source>Preset Select</source>
        <translation>預設選擇</translation>
    </message>
    <message id="30525">
        <source>Presets</source>
        <translation>預設列表</translation>
    </message>
    <message id="30526">
        <source> Number</source>
        <translation> 編號</translation>
    </message>
    <message id="30527">
        <source>         Name</source>
        <translation>         名稱</translation>
    </message>
    <message id="30678">
        <source>equaliser</source>
        <translation>均衡器</translation>
    </message>
    <message id="30647">
        <source>%1 cannot be reached: no answer within the connection time.</source>
        <translation>無法連到 %1：在連線時間內沒有回應。</translation>
    </message>
    <message id="30642">
        <source>%1 refused the connection: nothing is listening on that port.</source>
        <translation>%1 拒絕連線：該端口上沒有程序在監聽。</translation>
    </message>
    <message id="30643">
        <source>%1: the host name is not known.</source>
        <translation>%1：未知的主機名。</translation>
    </message>
    <message id="30644">
        <source>The connection to %1 was closed by the other end.</source>
        <translation>與 %1 的連線已被對方關閉。</translation>
    </message>
    <message id="30645">
        <source>%1 cannot be reached: %2</source>
        <translation>無法連到 %1：%2</translation>
    </message>
    <message id="30646">
        <source>The connection to %1 was lost: %2</source>
        <translation>與 %1 的連線已中斷：%2</translation>
    </message>
    <message id="30633">
        <source>Cannot write %1: %2</source>
        <translation>無法寫入 %1：%2</translation>
    </message>
    <message id="30634">
        <source>Cannot open %1: %2</source>
        <translation>無法打開 %1：%2</translation>
    </message>
    <message id="30635">
        <source>Cannot read %1: %2</source>
        <translation>無法讀取 %1：%2</translation>
    </message>
    <message id="30612">
        <source>Cannot connect to %1.</source>
        <translation>無法連線到 %1。</translation>
    </message>
    <message id="30613">
        <source>Connecting IP:</source>
        <translation>正在連線 IP：</translation>
    </message>
    <message id="30614">
        <source>Network Connecting</source>
        <translation>網絡連線中</translation>
    </message>
    <message id="30615">
        <source>The unit at %1 stopped answering.</source>
        <translation>%1 上的機器停止回應。</translation>
    </message>
    <message id="30616">
        <source>%1 accepted the connection, but no unit answered.</source>
        <translation>%1 接受了連線，但沒有機器回應。</translation>
    </message>
    <message id="30617">
        <source>Another transfer is still running; wait until it has finished.</source>
        <translation>另一個傳輸仍在進行，請等它完成。</translation>
    </message>
    <message id="30679">
        <source>Scroll the page up and down</source>
        <translation>上下捲動頁面</translation>
    </message>
    <message id="30680">
        <source>Scroll the page left and right</source>
        <translation>左右捲動頁面</translation>
    </message>
    <message id="30682">
        <source>block %1</source>
        <translation>第 %1 塊</translation>
    </message>
    <message id="30683">
        <source>%1 names slot %2, which is not a user preset slot (4 to 19)</source>
        <translation>%1 指定了位置 %2，這不是用戶預設位置（4 至 19）</translation>
    </message>
    <message id="30684">
        <source>%1 (U%2): </source>
        <translation>%1（U%2）：</translation>
    </message>
    <message id="30685">
        <source>the preset image is %1 bytes long instead of %2</source>
        <translation>預設數據長度為 %1 字節，應為 %2 字節</translation>
    </message>
    <message id="30686">
        <source>%1 has the value %2, outside its range %3 to %4</source>
        <translation>%1 的數值為 %2，超出範圍 %3 至 %4</translation>
    </message>
    <message id="30706">
        <source>The unit did not confirm the new lock password; its panel may not be locked. Connect again and check.</source>
        <translation>機器沒有確認新的鎖定密碼，面板可能沒有鎖上。請重新連線後檢查。</translation>
    </message>
    <message id="30690">
        <source>the unit stopped answering</source>
        <translation>機器停止回應</translation>
    </message>
    <message id="30691">
        <source>the connection to the unit was lost</source>
        <translation>與機器的連線已中斷</translation>
    </message>
    <message id="30692">
        <source>it was stopped</source>
        <translation>已被停止</translation>
    </message>
    <message id="30693">
        <source>the session ended</source>
        <translation>連線已結束</translation>
    </message>
    <message id="30694">
        <source>The preset was not loaded: %1.</source>
        <translation>預設未載入：%1。</translation>
    </message>
    <message id="30695">
        <source>The file was not downloaded: %1.</source>
        <translation>文件未下傳：%1。</translation>
    </message>
    <message id="30696">
        <source>The preset name can hold up to 7 characters: letters A-Z and a-z, digits, space and ASCII punctuation.</source>
        <translation>預設名稱最多可有 7 個字符：英文字母、數字、空格和英文標點。</translation>
    </message>
    <message id="30697">
        <source>The upload stopped (%1): %2 was not completed. Nothing was saved.</source>
        <translation>上傳已停止（%1）：%2 未完成，沒有保存任何內容。</translation>
    </message>
    <message id="30698">
        <source>The preset load stopped (%1) after %2 of %3 commands were acknowledged.</source>
        <translation>預設載入已停止（%1）：%3 條命令中有 %2 條得到確認。</translation>
    </message>
    <message id="30699">
        <source>nothing was written; the unit keeps its presets</source>
        <translation>沒有寫入任何內容，機器保留原有預設</translation>
    </message>
    <message id="30700">
        <source>%1 now hold the file&apos;s presets</source>
        <translation>%1 現在存有文件中的預設</translation>
    </message>
    <message id="30701">
        <source>%1 is incomplete</source>
        <translation>%1 不完整</translation>
    </message>
    <message id="30702">
        <source>%1 still hold their old presets</source>
        <translation>%1 仍存有原來的預設</translation>
    </message>
    <message id="30703">
        <source>; </source>
        <translation>；</translation>
    </message>
    <message id="30704">
        <source>The download stopped (%1): %2. Download the same file again to complete it.</source>
        <translation>下傳已停止（%1）：%2。請再次下傳同一文件以完成。</translation>
    </message>
    <message id="30705">
        <source>The unit header in this file differs from the unit&apos;s own.
Unit: %1
File: %2
Write the file&apos;s header into the unit with its presets?</source>
        <translation>此文件中的機器頭部數據與機器自身的不同。
機器：%1
文件：%2
要把文件的頭部數據連同預設一起寫入機器嗎？</translation>
    </message>
    <message id="30681">
        <source>%1: not a serial port</source>
        <translation>%1：不是串口</translation>
    </message>
    <message id="30707">
        <source>The unit keeps up to 7 characters: letters A-Z and a-z, digits, space and ASCII punctuation.</source>
        <translation>機器最多保存 7 個字符：英文字母、數字、空格和英文標點。</translation>
    </message>
    <message id="30708">
        <source>The file is damaged: the line end after preset %1 is missing or changed, so the presets after it cannot be read.</source>
        <translation>文件已損壞：預設 %1 之後的行尾缺失或被改動，其後的預設無法讀取。</translation>
    </message>
    <message id="30709">
        <source>The file holds %1 bytes after its 16 presets; a whole-unit file ends with the 16th preset.</source>
        <translation>文件在 16 個預設之後還有 %1 個字節；整機數據文件應在第 16 個預設處結束。</translation>
    </message>
    <message id="30710">
        <source>Preset number</source>
        <translation>預設編號</translation>
    </message>
    <message id="30711">
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message id="30720">
        <source>The editor holds changes made while it was off line; the unit holds other settings. Which settings count?</source>
        <translation>編輯器中有離線時所做的修改，機器中是另一套設置。以哪一套為準？</translation>
    </message>
    <message id="30721">
        <source>Send the editor&apos;s settings to the unit</source>
        <translation>把編輯器的設置發送到機器</translation>
    </message>
    <message id="30722">
        <source>Show the unit&apos;s settings</source>
        <translation>顯示機器的設置</translation>
    </message>
    <message id="30723">
        <source>Sending the editor&apos;s settings to the unit…</source>
        <translation>正在把編輯器的設置發送到機器…</translation>
    </message>
    <message id="30724">
        <source>The unit&apos;s settings are shown; the changes made off line were not sent.</source>
        <translation>已顯示機器的設置；離線時所做的修改沒有發送。</translation>
    </message>
    <message id="30725">
        <source>Preset loaded: the unit confirmed all %1 settings.</source>
        <translation>預設已載入：機器確認了全部 %1 項設置。</translation>
    </message>
    <message id="30729">
        <source>The download is complete, but the unit did not answer after its restart. Check that it is switched on and connected, then press Connect.</source>
        <translation>下傳已完成，但機器重新啟動後沒有應答。請確認機器已開機並已連接，然後按「連線」。</translation>
    </message>
    <message id="30730">
        <source>The unit restarted and answers again; the pages show what it holds now.</source>
        <translation>機器已重新啟動並再次應答；各頁顯示的是它現在的設置。</translation>
    </message>
    <message id="30728">
        <source>The unit restarts; the editor reads it again as soon as it answers…</source>
        <translation>機器正在重新啟動；機器一應答，編輯器就重新讀取它…</translation>
    </message>
    <message id="30727">
        <source>the unit header</source>
        <translation>機器頭部數據</translation>
    </message>
    <message id="30726">
        <source>Download complete: %1 written. The unit restarts.</source>
        <translation>下傳完成：已寫入 %1。機器正在重新啟動。</translation>
    </message>
    <message id="30731">
        <source>The unit stopped answering.</source>
        <translation>機器停止了應答。</translation>
    </message>
    <message id="30732">
        <source>The network connection was closed or broken.</source>
        <translation>網絡連線已關閉或中斷。</translation>
    </message>
    <message id="30733">
        <source>The serial port failed: the cable or the USB adapter may have been unplugged.</source>
        <translation>串口出錯：線纜或USB轉換器可能已被拔出。</translation>
    </message>
    <message id="30741">
        <source>Copied %1 to %2; %3 commands sent to the unit.</source>
        <translation>已把 %1 複製到 %2；向機器發送了 %3 條命令。</translation>
    </message>
    <message id="30742">
        <source>Copied %1 to %2.</source>
        <translation>已把 %1 複製到 %2。</translation>
    </message>
    <message id="30734">
        <source>Recalled %1 &quot;%2&quot;; the pages show it.</source>
        <translation>已調用 %1「%2」；各頁顯示的是它的設置。</translation>
    </message>
    <message id="30735">
        <source>Stored the settings as &quot;%1&quot; in %2.</source>
        <translation>已把當前設置以「%1」存入 %2。</translation>
    </message>
    <message id="30736">
        <source>The unit was reset to its factory settings and read again.</source>
        <translation>機器已恢復出廠設置，並已重新讀取。</translation>
    </message>
    <message id="30737">
        <source>Working status: %1. Off line: the unit was not told.</source>
        <translation>工作狀態：%1。離線：沒有通知機器。</translation>
    </message>
    <message id="30738">
        <source>Working status: %1. The unit confirmed it.</source>
        <translation>工作狀態：%1。機器已確認。</translation>
    </message>
    <message id="30743">
        <source>The panel is locked with the new password. The editor has disconnected; connecting again asks for the password.</source>
        <translation>面板已用新密碼鎖定。編輯器已斷線；再次連線時會要求輸入密碼。</translation>
    </message>
    <message id="30740">
        <source>The upload was not saved.</source>
        <translation>上傳的數據沒有保存。</translation>
    </message>
    <message id="30739">
        <source>Saved %1 presets to %2</source>
        <translation>已把 %1 個預設保存到 %2</translation>
    </message>
    <message id="31000">
        <source>Editor for the four-channel karaoke effects processor</source>
        <translation>四通道卡拉OK效果器編輯軟件</translation>
    </message>
    <message id="31001">
        <source>Network link: %1, TCP port %2</source>
        <translation>網絡連接：%1，TCP 端口 %2</translation>
    </message>
    <message id="31002">
        <source>Serial link: %1 at 9600 baud, 8 data bits, no parity, 1 stop bit</source>
        <translation>串口：%1，9600 波特，8 位數據位，無校驗，1 位停止位</translation>
    </message>
    <message id="31010">
        <source>Connect goes to %1, TCP port %2, as the unit announced.</source>
        <translation>連接將前往 %1，TCP 端口 %2（機器公告的端口）。</translation>
    </message>
    <message id="31011">
        <source>Connect goes to %1, TCP port %2 from the Port field: the unit announced no port.</source>
        <translation>連接將前往 %1，TCP 端口 %2（端口欄的值：機器沒有公告端口）。</translation>
    </message>
    <message id="31500">
        <source>Confirm Password</source>
        <translation>確認密碼</translation>
    </message>
    <message id="31501">
        <source>The two passwords differ.</source>
        <translation>兩次輸入的密碼不同。</translation>
    </message>
    <message id="31502">
        <source>Store in the selected preset</source>
        <translation>存儲到所選預設</translation>
    </message>
    <message id="31503">
        <source>Presets on the unit</source>
        <translation>機器上的預設</translation>
    </message>
    <message id="31504">
        <source>Double-click a preset to recall it.</source>
        <translation>雙擊預設即可調用。</translation>
    </message>
    <message id="31100">
        <source>Rooms of the venue</source>
        <translation>場地房間</translation>
    </message>
    <message id="31103">
        <source>Open…</source>
        <translation>打開…</translation>
    </message>
    <message id="31104">
        <source>Open a venue file</source>
        <translation>打開場地文件</translation>
    </message>
    <message id="31105">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="31106">
        <source>Save the venue file</source>
        <translation>保存場地文件</translation>
    </message>
    <message id="31107">
        <source>Save As…</source>
        <translation>另存為…</translation>
    </message>
    <message id="31108">
        <source>Save the venue in another file</source>
        <translation>把場地另存到其他文件</translation>
    </message>
    <message id="31109">
        <source>Room</source>
        <translation>房間</translation>
    </message>
    <message id="31110">
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message id="31111">
        <source>Password</source>
        <translation>密碼</translation>
    </message>
    <message id="31112">
        <source>Rooms</source>
        <translation>房間列表</translation>
    </message>
    <message id="31113">
        <source>Room : </source>
        <translation>房間：</translation>
    </message>
    <message id="31114">
        <source>Room name</source>
        <translation>房間名稱</translation>
    </message>
    <message id="31115">
        <source>Host : </source>
        <translation>主機：</translation>
    </message>
    <message id="31116">
        <source>Room host address</source>
        <translation>房間主機地址</translation>
    </message>
    <message id="31117">
        <source>Room TCP port</source>
        <translation>房間TCP端口</translation>
    </message>
    <message id="31118">
        <source>Password : </source>
        <translation>密碼：</translation>
    </message>
    <message id="31119">
        <source>Room panel password (may stay empty)</source>
        <translation>房間面板密碼（可留空）</translation>
    </message>
    <message id="31120">
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message id="31121">
        <source>Add the room</source>
        <translation>添加房間</translation>
    </message>
    <message id="31122">
        <source>Change</source>
        <translation>修改</translation>
    </message>
    <message id="31123">
        <source>Change or rename the room chosen</source>
        <translation>修改或重命名所選房間</translation>
    </message>
    <message id="31124">
        <source>Remove</source>
        <translation>刪除</translation>
    </message>
    <message id="31125">
        <source>Remove the room chosen</source>
        <translation>刪除所選房間</translation>
    </message>
    <message id="31126">
        <source>Connect to Room</source>
        <translation>連線到房間</translation>
    </message>
    <message id="31127">
        <source>Connect to the room chosen</source>
        <translation>連線到所選房間</translation>
    </message>
    <message id="31101">
        <source>No venue file open.</source>
        <translation>沒有打開場地文件。</translation>
    </message>
    <message id="31128">
        <source>Rooms not saved in a venue file yet.</source>
        <translation>房間尚未保存到場地文件。</translation>
    </message>
    <message id="31129">
        <source>Venue file: %1 (changes not saved)</source>
        <translation>場地文件：%1（修改未保存）</translation>
    </message>
    <message id="31102">
        <source>Venue file: %1</source>
        <translation>場地文件：%1</translation>
    </message>
    <message id="31130">
        <source>The room cannot be added: %1</source>
        <translation>無法添加房間：%1</translation>
    </message>
    <message id="31131">
        <source>The room cannot be changed: %1</source>
        <translation>無法修改房間：%1</translation>
    </message>
    <message id="31132">
        <source>Venue saved in %1.</source>
        <translation>場地已保存到 %1。</translation>
    </message>
    <message id="31133">
        <source>Venue files (*.json);;All files (*)</source>
        <translation>場地文件 (*.json);;所有文件 (*)</translation>
    </message>
    <message id="31134">
        <source>Save Venue File</source>
        <translation>保存場地文件</translation>
    </message>
    <message id="31135">
        <source>Open Venue File</source>
        <translation>打開場地文件</translation>
    </message>
    <message id="31136">
        <source>The venue file %1 cannot be opened: it is missing, or you may not read it.</source>
        <translation>無法打開場地文件 %1：文件不存在，或你沒有讀取權限。</translation>
    </message>
    <message id="31137">
        <source>The venue file %1 cannot be read.</source>
        <translation>無法讀取場地文件 %1。</translation>
    </message>
    <message id="31138">
        <source>%1 is a folder, not a venue file.</source>
        <translation>%1 是文件夾，不是場地文件。</translation>
    </message>
    <message id="31139">
        <source>%1 is too large for a venue file.</source>
        <translation>%1 太大，不是場地文件。</translation>
    </message>
    <message id="31140">
        <source>%1 is not a venue file the editor can read: room %2 has a field it does not know or of the wrong kind.</source>
        <translation>%1 不是編輯器能讀取的場地文件：第 %2 個房間有未知的欄位或欄位類型不對。</translation>
    </message>
    <message id="31141">
        <source>%1 is not a venue file the editor can read.</source>
        <translation>%1 不是編輯器能讀取的場地文件。</translation>
    </message>
    <message id="31142">
        <source>The venue file %1 cannot be used: room %2: %3</source>
        <translation>場地文件 %1 無法使用：第 %2 個房間：%3</translation>
    </message>
    <message id="31143">
        <source>The venue file %1 holds panel passwords and other users may read it. Make it private (chmod 600 %1) and open it again.</source>
        <translation>場地文件 %1 含有面板密碼，而其他用戶可以讀取它。請把它設為私有（chmod 600 %1）後再打開。</translation>
    </message>
    <message id="31144">
        <source>The venue cannot be saved in %1: the file or its folder cannot be written, or the disk is full. The file on disk is as it was.</source>
        <translation>無法把場地保存到 %1：文件或其文件夾不可寫入，或磁盤已滿。磁盤上的文件保持原樣。</translation>
    </message>
    <message id="31145">
        <source>The venue file %1 cannot be used.</source>
        <translation>場地文件 %1 無法使用。</translation>
    </message>
    <message id="31150">
        <source>a room needs a name.</source>
        <translation>房間需要名稱。</translation>
    </message>
    <message id="31151">
        <source>a room name does not begin or end with a space.</source>
        <translation>房間名稱的開頭和結尾不能是空格。</translation>
    </message>
    <message id="31152">
        <source>a room name has at most %1 characters.</source>
        <translation>房間名稱最多 %1 個字符。</translation>
    </message>
    <message id="31153">
        <source>a room name does not begin with a dot.</source>
        <translation>房間名稱不能以點開頭。</translation>
    </message>
    <message id="31154">
        <source>a room name holds no control characters.</source>
        <translation>房間名稱不能含控制字符。</translation>
    </message>
    <message id="31155">
        <source>a room name names the room&apos;s files, so it holds none of / \ : * ? &quot; &lt; &gt; |</source>
        <translation>房間名稱也用作房間的文件名，所以不能含 / \ : * ? &quot; &lt; &gt; |</translation>
    </message>
    <message id="31156">
        <source>the room has no host address.</source>
        <translation>房間沒有主機地址。</translation>
    </message>
    <message id="31157">
        <source>the host is not an IPv4 or IPv6 address or a host name.</source>
        <translation>主機不是 IPv4 或 IPv6 地址，也不是主機名。</translation>
    </message>
    <message id="31158">
        <source>the host carries a port: give the port in the Port field.</source>
        <translation>主機中帶有端口：請在端口欄填寫端口。</translation>
    </message>
    <message id="31159">
        <source>the port is a number from 1 to 65535.</source>
        <translation>端口應為 1 至 65535 的數字。</translation>
    </message>
    <message id="31160">
        <source>a panel password is four printable characters (letters, digits, signs), or none.</source>
        <translation>面板密碼是四個可打印字符（字母、數字、符號），或者不設。</translation>
    </message>
    <message id="31161">
        <source>another room has the same name.</source>
        <translation>另一個房間已使用同一名稱。</translation>
    </message>
    <message id="31162">
        <source>another room lists the same unit (host and port).</source>
        <translation>另一個房間已列出同一台機器（主機和端口相同）。</translation>
    </message>
    <message id="31170">
        <source>Room &quot;%1&quot;</source>
        <translation>房間「%1」</translation>
    </message>
</context>
</TS>
